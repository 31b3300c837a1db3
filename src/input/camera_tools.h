#pragma once
/// Ground-plane routines for cameras: where the view's corners and centre meet a plane, the
/// orthographic frustum corners, and ray-plane hits. The ground points are, in order, bottom-left,
/// bottom-right, top-right, top-left and the view's centre.
#include <vector>

#include "core/math/plane.h"
#include "core/math/ray.h"
#include "core/math/vector.h"

namespace Engine {
class Camera;
}

namespace Korvane {

class CameraTools {
public:
    /// The plane from a normal and a point, then GetPlaneCorners.
    static bool GetPlaneCornersEx(const Engine::Vector3& normal, const Engine::Vector3& planePoint,
                                  const Engine::Camera& camera, std::vector<Engine::Vector3>& corners);
    /// The five ground points into `corners` (grown to five when shorter). A ray that misses
    /// leaves (0, 0, 0) in its slot and stops with false; the later slots keep their values.
    static bool GetPlaneCorners(const Engine::Plane& plane, const Engine::Camera& camera,
                                std::vector<Engine::Vector3>& corners);
    /// The four corners of an orthographic camera's frustum at its position, into the first four
    /// entries (grown to four when shorter).
    static void CalculateOrthographicFrustumCorners(const Engine::Camera& camera,
                                                    std::vector<Engine::Vector3>& corners);
    /// Moves the camera along its forward axis so that its bottom-left frustum corner stands
    /// `minDist` in front of the ground (or 1 behind it when it is below the ground).
    static void CheckFrustumCorners(Engine::Camera& camera, float minDist);
    /// The ground points the camera would see with `orthographicSize`; the camera is left as it was.
    static std::vector<Engine::Vector3> GetCorners(Engine::Camera& camera, float orthographicSize, float minDist);
    /// In the viewport and in front of the camera.
    static bool IsInCameraView(const Engine::Vector3& worldPos, const Engine::Camera& camera);
    /// Only the viewport-centre ray; the output form clears the result first.
    static bool GetPlaneCornersCenterRef(const Engine::Plane& plane, const Engine::Camera& camera,
                                         Engine::Vector3& center);
    static bool GetPlaneCornersCenterOut(const Engine::Plane& plane, const Engine::Camera& camera,
                                         Engine::Vector3& center);
    /// True for a hit at a positive distance; else the point is (0, 0, 0).
    static bool GetRayPlaneIntersection(const Engine::Plane& plane, const Engine::Ray& ray, Engine::Vector3& point);
    static bool GetRayPlaneIntersectionRef(const Engine::Vector3& normal, const Engine::Vector3& planePoint,
                                           const Engine::Ray& ray, Engine::Vector3& point);
    static bool GetRayPlaneIntersectionOut(const Engine::Vector3& normal, const Engine::Vector3& planePoint,
                                           const Engine::Ray& ray, Engine::Vector3& point);

    /// The ground: y = 0, normal up.
    static Engine::Plane Ground() { return Engine::Plane(Engine::Vector3::up, Engine::Vector3()); }
};

}  // namespace Korvane
