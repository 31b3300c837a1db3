#pragma once
/// The base of the city camera's movers: they sit on the city camera, read the device's touch or
/// mouse directly (not the logical touches) and move the camera by screen deltas. The shared
/// input frame tells a new start from a move step; a second finger, or enabling the component,
/// makes the next single touch a new start, so the camera never jumps.
#include <cstdint>
#include <vector>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/plane.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace Korvane::City {

class CameraMoveBase : public Engine::Component {
public:
    /// May declare a touch that did not start over UI invalid: (0 for the touch, -1 for the mouse,
    /// the position) -> invalid.
    using TouchInvalidHandler = Engine::Delegate<bool(int32_t touchIndex, Engine::Vector2 screenPos)>;

    /// The screen centre in whole pixels, taken when a mover wakes; shared by all of them.
    static inline Engine::Vector3 centerPos;

    void Awake() override;
    void OnEnable() override { JustEnabled = true; }

    /// Places the camera at the world point of the screen point `centerPos` + delta, the depth
    /// being delta.z; a zero delta does nothing.
    void MoveCamByScreenDelta(const Engine::Vector3& delta);
    std::vector<Engine::Vector3> WorldToScreenPoints(const std::vector<Engine::Vector3>& worldPoints) const;
    static std::vector<Engine::Vector3> PointsInPlane(const std::vector<Engine::Vector3>& points,
                                                      const Engine::Plane& plane);

    Engine::Ref<Engine::Camera> cam;
    bool JustEnabled = false;
    TouchInvalidHandler touchInvalidHandler;

protected:
    /// Picks the touch routine when the device has touch, else the mouse routine.
    void ChooseInput();
    /// One frame of the chosen routine, calling NewStart or MoveStep.
    void RunInput();
    virtual void NewStart(const Engine::Vector2& /*position*/) {}
    virtual void MoveStep(const Engine::Vector2& /*position*/) {}
    /// The validity test of a new start: over UI, or declared invalid by the hook.
    void CheckValidity(const Engine::Vector2& position);

    bool invalidTouch = false;

private:
    void TouchFrame();
    void MouseFrame();

    bool useTouch_ = true;
};

/// The plain one-finger (or mouse) drag of the city camera: the camera moves against the finger.
class CameraDirectMove : public CameraMoveBase {
public:
    void Start() override { ChooseInput(); }
    void Update() override { RunInput(); }

    Engine::Vector3 lastPoint;  // pixels, z 0

protected:
    void NewStart(const Engine::Vector2& position) override;
    void MoveStep(const Engine::Vector2& position) override;
};

}  // namespace Korvane::City
