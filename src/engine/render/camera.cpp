/*
 * Keeps the list of enabled cameras, converts points between world, viewport and screen space, and
 * hands the actual drawing to Graphics. Enabling adds a camera to one process-wide list and
 * disabling takes it out; main and allCameras read that list. The conversions all rest on
 * pixelRect, worldToCameraMatrix and projectionMatrix, which are computed anew on each call, so
 * they follow changes to the fields or the transform at once. Command buffers are kept in one list
 * per CameraEvent.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Holds plain pointers in the order the cameras were enabled and owns none of them, so OnDisable
// has to run before a camera is destroyed.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    for (Camera* c : Registry()) {
        if (c->GetSceneObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so the registry keeps its enabling order and a caller may enable or disable
    // cameras while walking the result. The sort is stable: cameras of equal depth stay in the
    // order they were enabled.
    std::vector<Camera*> cameras = Registry();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

int32_t Camera::allCamerasCount() { return static_cast<int32_t>(Registry().size()); }

int32_t Camera::TargetWidth() const { return targetTexture ? targetTexture->width() : Device::Info().screenWidth; }

int32_t Camera::TargetHeight() const { return targetTexture ? targetTexture->height() : Device::Info().screenHeight; }

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(TargetWidth());
    const auto h = static_cast<float>(TargetHeight());
    // The edges are clamped, not the size, so a viewport that overhangs the target is cut off
    // there. On a target 800 wide, x 0.5 with width 0.75 gives edges 400 and 800: 400 pixels, not
    // 600.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w;
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f) * w;
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport of no height counts as square, which keeps a division by zero out of the
    // projection.
    return r.height > 0 ? r.width / r.height : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The scene looks along +z; GL's view space looks along -z.
    const Transform* t = GetTransform();
    // The scale is left at one so that a scaled object does not stretch its camera's view. After
    // the flip below, a point 5 units ahead has view z -5.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one);
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // With size 5 and aspect 2 the half width is 10, so the view covers 20 by 10 units.
    const float halfW = orthographicSize * aspect();
    return Matrix4x4::Ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    // A w of zero would divide by zero, so it is replaced by 1. The z returned is the distance
    // along the view, not clip depth, and is negative for a point behind the camera.
    const float w = clip.w != 0 ? clip.w : 1;
    return Vector3((clip.x / w + 1) / 2, (clip.y / w + 1) / 2, -view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // A point at view depth z: find where the clip-space ray through (x, y) reaches it.
    const Matrix4x4 clipToView = projectionMatrix().inverse();
    const Vector3 nearView = clipToView.MultiplyPoint(Vector3(viewport.x * 2 - 1, viewport.y * 2 - 1, -1));
    const Vector3 farView = clipToView.MultiplyPoint(Vector3(viewport.x * 2 - 1, viewport.y * 2 - 1, 1));
    const float span = farView.z - nearView.z;
    // View z is negative ahead of the camera, hence -viewport.z. With the planes at 1 and 11 and a
    // depth of 6, t is (-6 + 1) / -10 = 0.5. It is not clamped, so depths outside the planes
    // extrapolate; in perspective, depth 0 gives the camera's own position for any x and y.
    const float t = span != 0 ? (-viewport.z - nearView.z) / span : 0;
    const Vector3 view = nearView + (farView - nearView) * t;
    return cameraToWorldMatrix().MultiplyPoint(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // The viewport's origin is taken off first: with x 400 and width 400, pixel 600 becomes 0.5.
    // An empty viewport gives 0, and z passes through unchanged.
    return Vector3(r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
                   screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The ray starts on the near plane, not at the camera's position, so nothing nearer than that
    // plane lies on it.
    const Vector3 from = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    const Vector3 to = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, farClipPlane));
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    // The event's value is the index into the six lists. A null buffer is ignored; one added twice
    // is held twice, and RemoveCommandBuffer drops both.
    if (buffer) buffers_[static_cast<int>(event)].push_back(std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase(buffers_[static_cast<int>(event)], buffer);
}

void Camera::RemoveCommandBuffers(CameraEvent event) { buffers_[static_cast<int>(event)].clear(); }

void Camera::RemoveAllCommandBuffers() {
    for (auto& list : buffers_)
        list.clear();
}

// Refers to the live list, so adding or removing buffers for this event while iterating over it
// invalidates the iteration.
const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent event) const {
    return buffers_[static_cast<int>(event)];
}

int32_t Camera::commandBufferCount() const {
    size_t n = 0;
    for (const auto& list : buffers_)
        n += list.size();
    return static_cast<int32_t>(n);
}

void Camera::Render() { Graphics::RenderCamera(*this, replacementShader.get()); }

// Passes the given shader for this one draw and leaves the replacementShader field as it was.
void Camera::RenderWithShader(const std::shared_ptr<Shader>& shader) { Graphics::RenderCamera(*this, shader.get()); }

}  // namespace Engine
