/*
 * Copies the device's touches into one shared list each frame and offers them to named hooks.
 * Update refills the list, walks the multi-point hooks over it and then, for a lone touch that has
 * just begun, walks the point-down hooks. Init and DeInit both empty the list and all hook tables,
 * so hooks have to be registered after Init.
 */
#include "input/input_mgr.h"

namespace Korvane {

bool InputMgr::EnableZoom = true;
bool InputMgr::EnableDrag = true;
bool InputMgr::ValidTouch = false;

namespace {

struct InputState {
    bool inited = false;
    std::vector<DeviceTouch> touches;
    HookTable<bool(const std::vector<DeviceTouch>&)> mulPointTouch;
    HookTable<bool(DeviceTouch)> pointDown;
    HookTable<bool(Engine::Vector3, Engine::Vector2, int32_t, int32_t)> mouseWheel;

    // May run inside a hook, as when one calls DeInit: the hook tables then mark their entries
    // removed and erase them when the walk ends.
    void Empty() {
        touches.clear();
        mulPointTouch.Clear();
        pointDown.Clear();
        mouseWheel.Clear();
    }
};

InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

void InputMgr::Init() {
    InputState& s = State();
    if (s.inited) return;
    s.inited = true;
    EnableZoom = true;
    s.Empty();
}

void InputMgr::DeInit() {
    InputState& s = State();
    if (!s.inited) return;
    s.inited = false;
    EnableZoom = false;
    s.Empty();
}

bool InputMgr::Inited() { return State().inited; }

void InputMgr::Update() {
    InputState& s = State();
    if (!s.inited) return;
    s.touches.clear();
    const int32_t count = Engine::Input::touchCount();
    for (int32_t i = 0; i < count; ++i)
        s.touches.push_back(Engine::Input::GetTouch(i));
    // A true answer ends only this walk; the point-down hooks below still get their turn.
    s.mulPointTouch.Walk([](bool handled) { return handled; }, s.touches);
    // The list is read again after the walk, so a DeInit from a multi-point hook leaves it empty
    // and skips this step.
    if (s.touches.size() == 1 && s.touches.front().phase == Engine::TouchPhase::Began) {
        // Copied out because a hook that calls DeInit clears the list.
        const DeviceTouch touch = s.touches.front();
        // The stop test is constantly false, so no hook's answer keeps the touch from the others.
        s.pointDown.Walk([](bool) { return false; }, touch);
    }
}

void InputMgr::RegisterMulPointTouchCallFunc(const std::string& id, MulPointTouchFunc func) {
    State().mulPointTouch.Set(id, std::move(func));
}
void InputMgr::UnRegisterMulPointTouchCallFunc(const std::string& id) { State().mulPointTouch.Remove(id); }

void InputMgr::RegisterPointDownCallFuncs(const std::string& id, PointDownFunc func) {
    State().pointDown.Set(id, std::move(func));
}
void InputMgr::UnRegisterPointDownCallFuncs(const std::string& id) { State().pointDown.Remove(id); }

void InputMgr::RegisterMouseWheelCallFuncs(const std::string& id, MouseWheelFunc func) {
    State().mouseWheel.Set(id, std::move(func));
}
void InputMgr::UnRegisterMouseWheelCallFuncs(const std::string& id) { State().mouseWheel.Remove(id); }

HookTable<bool(Engine::Vector3, Engine::Vector2, int32_t, int32_t)>& InputMgr::MouseWheelCallFuncs() {
    return State().mouseWheel;
}

const std::vector<DeviceTouch>& InputMgr::Touches() { return State().touches; }

}  // namespace Korvane
