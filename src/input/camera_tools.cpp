/*
 * Casts five rays from a camera, one for each corner of the view and one for its centre, and
 * reports where they meet a plane. CornerRay supplies the rays and GetRayPlaneIntersection turns a
 * ray into a point, so the plane queries all end there. The frustum routines act on the camera
 * itself: CheckFrustumCorners slides it along its forward axis, and GetCorners uses that for a
 * trial with another size, then puts size and position back. Nothing is kept between calls.
 */
#include "input/camera_tools.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace Korvane {

using Engine::Vector3;

namespace {

constexpr float kViewport[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};

/// The corner ray i of the view: along the forward axis from the orthographic frustum's corner,
/// or through the viewport corner for a perspective camera. The centre ray is always the latter.
Engine::Ray CornerRay(const Engine::Camera& camera, int i) {
    if (camera.orthographic && i < 4) {
        const Engine::Transform& t = *camera.GetTransform();
        const float h = camera.orthographicSize;
        const float w = camera.aspect() * h;
        // Maps the viewport range 0..1 to -1..1. With orthographicSize 5 and aspect 2, w is 10, so
        // ray 2 starts 10 to the right of the camera and 5 up, and ray 0 starts 10 to the left and
        // 5 down.
        const float sx = kViewport[i][0] * 2 - 1;
        const float sy = kViewport[i][1] * 2 - 1;
        return Engine::Ray(t.Position() + t.Right() * (sx * w) + t.Up() * (sy * h), t.Forward());
    }
    return camera.ViewportPointToRay(Vector3(kViewport[i][0], kViewport[i][1], 0));
}

}  // namespace

bool CameraTools::GetPlaneCornersEx(const Vector3& normal, const Vector3& planePoint, const Engine::Camera& camera,
                                    std::vector<Vector3>& corners) {
    return GetPlaneCorners(Engine::Plane(normal, planePoint), camera, corners);
}

bool CameraTools::GetPlaneCorners(const Engine::Plane& plane, const Engine::Camera& camera,
                                  std::vector<Vector3>& corners) {
    if (corners.size() < 5) corners.resize(5);
    for (int i = 0; i < 5; ++i) {
        if (!GetRayPlaneIntersection(plane, CornerRay(camera, i), corners[static_cast<size_t>(i)])) return false;
    }
    return true;
}

void CameraTools::CalculateOrthographicFrustumCorners(const Engine::Camera& camera, std::vector<Vector3>& corners) {
    if (corners.size() < 4) corners.resize(4);
    const Engine::Transform& t = *camera.GetTransform();
    const float h = camera.orthographicSize;
    const float w = camera.aspect() * h;
    const Vector3 p = t.Position(), r = t.Right(), u = t.Up();
    corners[0] = p - r * w - u * h;
    corners[1] = p + r * w - u * h;
    corners[2] = p + r * w + u * h;
    corners[3] = p - r * w + u * h;
}

void CameraTools::CheckFrustumCorners(Engine::Camera& camera, float minDist) {
    std::vector<Vector3> frustum;
    CalculateOrthographicFrustumCorners(camera, frustum);
    Engine::Transform& t = *camera.GetTransform();
    const Engine::Plane ground = Ground();
    const Vector3 forward = t.Forward();
    float distance = 0;
    // The bottom-left corner alone decides the move. Looking straight down with that corner at y =
    // -3, the backward ray hits after 3 and the camera backs off by 4, which leaves the corner at
    // y = 1. With the corner at y = 10 and minDist 2 it advances by 8, to y = 2. If the ray
    // misses, the camera stays.
    if (ground.GetDistanceToPoint(frustum[0]) < 0) {
        if (ground.Raycast(Engine::Ray(frustum[0], -forward), distance))
            t.SetPosition(t.Position() - forward * (distance + 1));
    } else if (ground.Raycast(Engine::Ray(frustum[0], forward), distance)) {
        t.SetPosition(t.Position() + forward * (distance - minDist));
    }
}

std::vector<Vector3> CameraTools::GetCorners(Engine::Camera& camera, float orthographicSize, float minDist) {
    Engine::Transform& t = *camera.GetTransform();
    const float oldSize = camera.orthographicSize;
    const Vector3 oldPosition = t.Position();
    // The trial size has to be in place before CheckFrustumCorners, which derives the corner it
    // measures from the camera's current size.
    camera.orthographicSize = orthographicSize;
    std::vector<Vector3> corners(5);
    CheckFrustumCorners(camera, minDist);
    // The result can be ignored because the vector starts with five zero points: after a miss,
    // that slot and the later ones read (0, 0, 0).
    GetPlaneCorners(Ground(), camera, corners);
    // The live camera carries the trial size and position up to here, so an early return added
    // above would leave it changed.
    camera.orthographicSize = oldSize;
    t.SetPosition(oldPosition);
    return corners;
}

bool CameraTools::IsInCameraView(const Vector3& worldPos, const Engine::Camera& camera) {
    const Vector3 viewport = camera.WorldToViewportPoint(worldPos);
    const Engine::Transform& t = *camera.GetTransform();
    // A point behind a perspective camera can also project into 0..1, so the viewport test needs
    // this check along the forward axis.
    const bool inFront = Vector3::Dot(worldPos - t.Position(), t.Forward()) > 0;
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1 && inFront;
}

bool CameraTools::GetPlaneCornersCenterRef(const Engine::Plane& plane, const Engine::Camera& camera, Vector3& center) {
    return GetRayPlaneIntersection(plane, CornerRay(camera, 4), center);
}

bool CameraTools::GetPlaneCornersCenterOut(const Engine::Plane& plane, const Engine::Camera& camera, Vector3& center) {
    center = Vector3();
    return GetPlaneCornersCenterRef(plane, camera, center);
}

bool CameraTools::GetRayPlaneIntersection(const Engine::Plane& plane, const Engine::Ray& ray, Vector3& point) {
    float distance = 0;
    // A ray that starts exactly on the plane has distance 0 and counts as a miss.
    if (plane.Raycast(ray, distance) && distance > 0) {
        point = ray.origin + ray.direction.normalized() * distance;
        return true;
    }
    point = Vector3();
    return false;
}

bool CameraTools::GetRayPlaneIntersectionRef(const Vector3& normal, const Vector3& planePoint, const Engine::Ray& ray,
                                             Vector3& point) {
    return GetRayPlaneIntersection(Engine::Plane(normal, planePoint), ray, point);
}

bool CameraTools::GetRayPlaneIntersectionOut(const Vector3& normal, const Vector3& planePoint, const Engine::Ray& ray,
                                             Vector3& point) {
    point = Vector3();
    return GetRayPlaneIntersectionRef(normal, planePoint, ray, point);
}

}  // namespace Korvane
