#pragma once
/// A camera: draws the renderers on its culling mask's layers into the screen or a render
/// texture, over its viewport. Cameras draw in order of depth, the lowest first, so a camera of
/// greater depth that clears only depth or nothing stacks over those before it. The view looks
/// along the object's forward (+z); screen points are pixels from the bottom left of the target,
/// viewport points run from 0 to 1, and their z is the distance along the view.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "core/math/matrix.h"
#include "core/math/ray.h"
#include "core/math/rect.h"
#include "engine/render/command_buffer.h"
#include "engine/scene/component.h"

namespace Engine {

class CommandBuffer;
class Material;
class RenderTexture;
class Shader;

KORVANE_ENUM(CameraClearFlags, int32_t, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4);
/// An overlay camera draws only in a base camera's stack.
KORVANE_ENUM(CameraRenderType, int32_t, Base = 0, Overlay = 1);

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    float fieldOfView = 60;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Skybox clears to the background colour as well: the engine draws no sky.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    float depth = 0;
    /// The viewport, as fractions of the target.
    Rect rect{0, 0, 1, 1};
    int32_t cullingMask = -1;
    std::shared_ptr<RenderTexture> targetTexture;
    /// When set, every renderer draws with this shader in place of its material's.
    std::shared_ptr<Shader> replacementShader;
    /// Overlay cameras drawn right after this one, in order, into its target and viewport; each
    /// clears depth only. A camera in a stack draws only there.
    std::vector<Ref<Camera>> cameraStack;
    CameraRenderType renderType = CameraRenderType::Base;
    /// Post-processing: materials that the view is blitted through, in order.
    std::vector<std::shared_ptr<Material>> imageEffects;

    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent event) const;
    int32_t commandBufferCount() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int32_t allCamerasCount();

    int32_t TargetWidth() const;
    int32_t TargetHeight() const;
    Rect pixelRect() const;
    int32_t pixelWidth() const { return static_cast<int32_t>(pixelRect().width); }
    int32_t pixelHeight() const { return static_cast<int32_t>(pixelRect().height); }
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// Draws this camera's view now.
    void Render();
    /// Draws with a shader in place of every material's.
    void RenderWithShader(const std::shared_ptr<Shader>& shader);
    void SetReplacementShader(std::shared_ptr<Shader> shader) { replacementShader = std::move(shader); }
    void ResetReplacementShader() { replacementShader.reset(); }

private:
    std::vector<std::shared_ptr<CommandBuffer>> buffers_[6];  // by CameraEvent
};

}  // namespace Engine
