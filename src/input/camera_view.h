#pragma once
/// Keeps a camera's ground points current: whenever the camera's projection, position, angles or
/// orthographic size change, it recomputes where the view's corners and centre meet the ground
/// and tells its listener.
#include <vector>

#include "core/delegate.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace Korvane {

class CameraView : public Engine::Component {
public:
    using ParameterChanged =
        Engine::Delegate<void(float orthographicSize, const std::vector<Engine::Vector3>& corners)>;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCameraParameterChangedListener(ParameterChanged listener) {
        onCameraParameterChanged = std::move(listener);
    }
    /// The camera's five ground points.
    const std::vector<Engine::Vector3>& GetCorners() const { return mCorners; }

    /// The last orthographic frustum corners of any camera view.
    static std::vector<Engine::Vector3>& Corners();

private:
    void Recompute();

    Engine::Camera* mCamera = nullptr;
    Engine::Transform* mCameraTransform = nullptr;
    Engine::Vector3 mOriPos;
    Engine::Vector3 mOriAng;  // Euler angles, degrees
    float mOriSize = 0;
    bool mIsOrthographic = false;
    std::vector<Engine::Vector3> mCorners;
    ParameterChanged onCameraParameterChanged;
};

}  // namespace Korvane
