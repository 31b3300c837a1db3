#pragma once
/// Recognises the gestures once a frame from the logical touches and calls the listeners that the
/// scripts registered for each type. The gestures have a fixed priority (the user-interface tap,
/// the map tap, the drag): a frame dispatches at most one of them unless a listener asks, during
/// its dispatch, for the gesture to be passed on.
#include <map>
#include <memory>
#include <vector>

#include "core/delegate.h"
#include "core/math/rect.h"
#include "framework/indexed_set.h"
#include "input/gesture.h"

namespace Korvane {

class GestureMgr {
public:
    using Listener = Engine::Delegate<void(std::shared_ptr<Gesture> gesture)>;

    /// Once: switches gestures on, builds the three gestures and an empty listener table, and
    /// takes the screen's safe area.
    static void Init();
    /// A later Init builds new gestures and listener table: every listener registers again.
    static void DeInit();
    static bool Inited();
    /// The frame step, right after the touches are updated; none does nothing.
    static void Update(const TouchList* touches);

    static void RegisterListener(GestureType type, Listener listener);
    static void UnregisterListener(GestureType type, const Listener& listener);
    /// The gesture being dispatched (or the next one dispatched) is passed on once.
    static void SetGestureTransmit();

    /// The gestures in priority order.
    static const std::vector<std::shared_ptr<Gesture>>& Gestures();

    /// The safe area at Init, in pixels; the recogniser reads the screen's own each frame.
    static Engine::Rect safeArea;

private:
    static bool Admits(const TouchList& touches);
    static void Dispatch(Gesture& gesture, const std::shared_ptr<Gesture>& held);
};

}  // namespace Korvane
