#pragma once
/// One way of moving the world-map camera. Each frame the camera manager offers every action, in
/// its fixed order, the position and orthographic size proposed so far; an action that is enabled
/// after its update takes the frame and proposes its own target. Positions are world units, sizes
/// orthographic sizes.
#include "core/math/vector.h"

namespace Korvane {

class CameraAction {
public:
    virtual ~CameraAction() = default;

    virtual void OnDestroy() {}
    /// Looks at input or time and decides whether to be enabled.
    virtual void Update(Engine::Vector3 curCameraPos, float orthographicSize) = 0;
    /// Resets after the action ended.
    virtual void OnFinish() = 0;
    /// Runs the completion callback, if the action has one.
    virtual void OnCallBack() {}
    virtual Engine::Vector3 GetTargetPosition() = 0;
    virtual float GetTargetOrthographicSize() = 0;

    bool Enabled() const { return enabled_; }
    /// Enabling also clears IsFinished.
    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        if (enabled) finished_ = false;
    }
    bool IsFinished() const { return finished_; }
    /// Finishing disables; un-finishing enables.
    void SetIsFinished(bool finished) {
        finished_ = finished;
        enabled_ = !finished;
    }

    /// Set after the update: the actions after this one are skipped this frame (the manager clears it).
    bool BlockOtherAction = false;
    /// A move decided by this action tells the view-change listeners.
    bool AffectViewCenter = true;

private:
    bool enabled_ = false;
    bool finished_ = true;
};

}  // namespace Korvane
