#include "input/touch_manager.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "input/ui_pointer.h"

namespace Korvane {

namespace {

std::shared_ptr<ITouch> At(const TouchList& touches, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= touches.size())
        throw Engine::OutOfRangeError("Touch index " + std::to_string(index) + " is outside the list of " +
                                      std::to_string(touches.size()) + " touches.");
    return touches[static_cast<size_t>(index)];
}

}  // namespace

// Device-backed touches

std::shared_ptr<TouchManagerUnity> TouchManagerUnity::Create() {
    std::shared_ptr<TouchManagerUnity> impl(new TouchManagerUnity());
    impl->RegisterTouch();
    return impl;
}

int32_t TouchManagerUnity::deviceTouchCount() const { return Engine::Input::touchCount(); }

std::shared_ptr<ITouch> TouchManagerUnity::GetTouch(int32_t index) const { return At(_touches, index); }

void TouchManagerUnity::RegisterTouch() {
    InputMgr::RegisterMulPointTouchCallFunc(
        kHookName, InputMgr::MulPointTouchFunc::Bind(shared_from_this(), &TouchManagerUnity::OnTouchStateChanged));
}

void TouchManagerUnity::UnRegisterTouch() { InputMgr::UnRegisterMulPointTouchCallFunc(kHookName); }

std::shared_ptr<TouchBase> TouchManagerUnity::Find(int32_t fingerId) const {
    for (const auto& touch : _touches)
        if (touch->fingerId() == fingerId) return std::static_pointer_cast<TouchBase>(touch);
    return nullptr;
}

bool TouchManagerUnity::OnTouchStateChanged(const std::vector<DeviceTouch>& touches) {
    // A touch released (or no longer reported) in the last frame goes now.
    std::erase_if(_touches, [](const std::shared_ptr<ITouch>& t) { return !t->alive(); });
    for (const auto& touch : _touches)
        touch->SetAlive(false);
    for (const DeviceTouch& device : touches) {
        switch (device.phase) {
            case Engine::TouchPhase::Began: {
                auto touch = std::make_shared<TouchUnity>(device.fingerId);
                touch->SetState(MapTouchState::BeginTouch);
                touch->SetAlive(true);
                touch->SetDebugUIObj(IsPointerOverUI(device.fingerId));
                touch->AddPosition(device.position);
                _touches.push_back(std::move(touch));
                break;
            }
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                if (auto touch = Find(device.fingerId)) {
                    touch->SetState(MapTouchState::Touching);
                    touch->SetAlive(true);
                    touch->AddPosition(device.position);
                }
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                if (auto touch = Find(device.fingerId)) {
                    touch->SetState(MapTouchState::Release);
                    touch->SetAlive(false);
                    touch->AddPosition(device.position);
                }
                break;
        }
    }
    return false;
}

// Touches simulated from the mouse

std::shared_ptr<TouchManagerEditorSimulater> TouchManagerEditorSimulater::Create() {
    std::shared_ptr<TouchManagerEditorSimulater> impl(new TouchManagerEditorSimulater());
    impl->RegisterTouch();
    return impl;
}

TouchManagerEditorSimulater::TouchManagerEditorSimulater() {
    for (int32_t finger = 0; finger < 3; ++finger)
        touches_[finger] = std::make_shared<TouchEditorSimulator>(finger);
}

std::shared_ptr<ITouch> TouchManagerEditorSimulater::GetTouch(int32_t index) const { return At(valid_, index); }

void TouchManagerEditorSimulater::RegisterTouch() {
    InputMgr::RegisterMouseWheelCallFuncs(
        kHookName, InputMgr::MouseWheelFunc::Bind(shared_from_this(), &TouchManagerEditorSimulater::OnMouseEvent));
}

void TouchManagerEditorSimulater::UnRegisterTouch() { InputMgr::UnRegisterMouseWheelCallFuncs(kHookName); }

bool TouchManagerEditorSimulater::OnMouseEvent(Engine::Vector3 position, Engine::Vector2 wheel, int32_t fingerId,
                                               int32_t state) {
    if (fingerId < 0 || fingerId > kWheelFinger) return false;
    if (fingerId == 0) {
        // A simulated touch keeps its finger across presses: only its history and state go.
        for (const int32_t finger : pending_) {
            touches_[finger]->history()->Clear();
            touches_[finger]->active = false;
            touches_[finger]->SetScrollDelta({});
        }
        pending_.clear();
        valid_.clear();
    }
    TouchEditorSimulator& touch = *touches_[fingerId];
    switch (state) {
        case 1:
            touch.active = true;
            touch.SetState(MapTouchState::BeginTouch);
            touch.SetDebugUIObj(IsPointerOverUI(fingerId));
            break;
        case 2:
            touch.SetState(MapTouchState::Touching);
            break;
        case 3:
            touch.SetState(MapTouchState::Release);
            pending_.push_back(fingerId);
            break;
        default:
            break;
    }
    touch.AddPosition(Engine::Vector2(position.x, position.y));
    if (fingerId == kWheelFinger && wheel.y != 0) {
        touch.active = true;
        touch.SetScrollDelta(wheel);
        pending_.push_back(fingerId);
    }
    if (touch.active && std::find(valid_.begin(), valid_.end(), touches_[fingerId]) == valid_.end())
        valid_.push_back(touches_[fingerId]);
    return false;
}

// The facade

namespace {

struct FacadeState {
    std::shared_ptr<ITouchManagerImpl> impl;
    bool inited = false;
};

FacadeState& Facade() {
    static FacadeState state;
    return state;
}

ITouchManagerImpl& CheckedImpl() {
    if (!Facade().impl) throw Engine::InvalidOperationError("TouchManager is used before TouchManager.Init.");
    return *Facade().impl;
}

}  // namespace

void TouchManager::Init() {
    FacadeState& s = Facade();
    if (s.inited) return;
    s.inited = true;
    s.impl = TouchManagerUnity::Create();
}

void TouchManager::DeInit() { Facade().inited = false; }

void TouchManager::Update() {
    if (Facade().inited && Facade().impl) Facade().impl->Update();
}

const TouchList* TouchManager::GetTouches() {
    const FacadeState& s = Facade();
    return s.inited && s.impl ? &s.impl->GetTouches() : nullptr;
}

int32_t TouchManager::touchCount() { return CheckedImpl().touchCount(); }
int32_t TouchManager::deviceTouchCount() { return CheckedImpl().deviceTouchCount(); }
std::shared_ptr<ITouch> TouchManager::GetTouch(int32_t index) { return CheckedImpl().GetTouch(index); }

void TouchManager::ClearTouches() {
    if (Facade().impl) Facade().impl->ClearTouches();
}
void TouchManager::RegisterTouch() {
    if (Facade().impl) Facade().impl->RegisterTouch();
}
void TouchManager::UnRegisterTouch() {
    if (Facade().impl) Facade().impl->UnRegisterTouch();
}

bool TouchManager::Inited() { return Facade().inited; }

}  // namespace Korvane
