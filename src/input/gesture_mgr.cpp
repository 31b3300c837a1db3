/*
 * Runs a fixed list of gesture recognisers over each frame's logical touches and calls the
 * listeners registered for their types. One function-local state holds gestures, listeners and
 * switches, and it works between Init and DeInit. Update drives each gesture from Invalid through
 * Starting, Running and Ending back to Invalid, and a dispatch ends the frame's walk unless the
 * transmit flag is set. Init clears the listener table, so registrations made before it are lost.
 */
#include "input/gesture_mgr.h"

#include "engine/device/device.h"

namespace Korvane {

Engine::Rect GestureMgr::safeArea;

namespace {

struct Recogniser {
    std::vector<std::shared_ptr<Gesture>> gestures;
    std::map<GestureType, IndexedSet<GestureMgr::Listener>> listeners;
    bool transmit = false;
    bool enable = false;
    bool inited = false;
    uint64_t generation = 0;  // grows with every Init and DeInit, so a pass can tell it was overtaken
};

Recogniser& State() {
    static Recogniser state;
    return state;
}

}  // namespace

void GestureMgr::Init() {
    Recogniser& s = State();
    if (s.inited) return;
    s.inited = s.enable = true;
    ++s.generation;
    // Update walks this vector from the front, so the order here is the priority.
    s.gestures = {std::make_shared<UIOneFingerTapGesture>(), std::make_shared<OneFingerTapGesture>(),
                  std::make_shared<DragGesture>()};
    s.listeners.clear();
    safeArea = Engine::Device::Info().safeArea;
}

// Gestures and listeners stay in place until the next Init replaces them; only the switches stop
// Update from using them.
void GestureMgr::DeInit() {
    Recogniser& s = State();
    if (!s.inited) return;
    s.inited = s.enable = false;
    ++s.generation;
}

bool GestureMgr::Inited() { return State().inited; }

void GestureMgr::RegisterListener(GestureType type, Listener listener) {
    State().listeners[type].AddUnique(std::move(listener));
}

void GestureMgr::UnregisterListener(GestureType type, const Listener& listener) {
    auto& listeners = State().listeners;
    // Looked up with find, because indexing would add an empty set for a type nobody registered.
    if (auto it = listeners.find(type); it != listeners.end()) it->second.Remove(listener);
}

void GestureMgr::SetGestureTransmit() { State().transmit = true; }

const std::vector<std::shared_ptr<Gesture>>& GestureMgr::Gestures() { return State().gestures; }

// One finger that came down outside rejects the whole frame, and gesture states then stay as they
// were. A finger that came down inside and slid out still counts. An empty list passes, so
// gestures also see frames without fingers.
bool GestureMgr::Admits(const TouchList& touches) {
    // Measured against the safe area's own rectangle, edges included.
    const Engine::Rect area = Engine::Device::Info().safeArea;
    for (const auto& touch : touches) {
        const Engine::Vector2 down = touch->touchPosition();
        if (down.x < area.xMin() || down.x > area.xMax() || down.y < area.yMin() || down.y > area.yMax()) return false;
    }
    return true;
}

void GestureMgr::Dispatch(Gesture& gesture, const std::shared_ptr<Gesture>& held) {
    auto& set = State().listeners[gesture.Type()];
    // Listeners added during the walk wait for the next one; the count is checked again because
    // a removal shortens the set.
    const int32_t count = set.Count();
    for (int32_t i = 0; i < count && i < set.Count(); ++i) {
        // The copy keeps the delegate alive while it runs, even if the listener unregisters
        // itself.
        const Listener listener = set.Item(i);
        listener(held);
    }
}

void GestureMgr::Update(const TouchList* touches) {
    Recogniser& s = State();
    if (!s.inited || !s.enable || !touches || !Admits(*touches)) return;
    const uint64_t generation = s.generation;
    const size_t count = s.gestures.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Gesture> gesture = s.gestures[i];
        const auto set = s.listeners.find(gesture->Type());
        // A gesture without listeners is not examined and does not use up the frame's dispatch.
        if (set == s.listeners.end() || set->second.Count() == 0) continue;
        if (gesture->State != GestureState::Ending) {
            // A gesture that reports in frame 1 only is dispatched as Starting, turns to Ending
            // silently in frame 2 and is dispatched as Ending in frame 3, provided no earlier
            // gesture ends those walks first.
            if (!gesture->Update(*touches)) {
                if (gesture->State == GestureState::Running) {
                    gesture->State = GestureState::Ending;
                } else {
                    gesture->State = GestureState::Invalid;
                    gesture->Reset();
                }
                continue;
            }
            if (gesture->State == GestureState::Invalid) gesture->State = GestureState::Starting;
        }
        Dispatch(*gesture, gesture);
        if (gesture->State == GestureState::Ending) {
            gesture->State = GestureState::Invalid;
            gesture->Reset();
        } else if (gesture->State == GestureState::Starting) {
            gesture->State = GestureState::Running;
        }
        if (s.generation != generation) return;  // a listener ended or restarted the recogniser
        if (!s.transmit) return;
        // Cleared after one use, so each further gesture needs a new request.
        s.transmit = false;
    }
}

}  // namespace Korvane
