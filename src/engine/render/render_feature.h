#pragma once
/// A render-pipeline feature: asked before each camera draws, so that it may point the camera at
/// another target, and given the camera at its event to record a pass for it (or none, which
/// skips the camera). Features run after the event's fixed pipeline passes, in the order they
/// were added.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/command_buffer.h"

namespace Engine {

class Camera;

class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    /// The name the renderer's data lists it under.
    std::string name;
    CameraEvent event = CameraEvent::AfterForwardAlpha;

    /// Before `camera` draws.
    virtual void SetupCamera(Camera& /*camera*/) {}
    /// Records this camera's pass into `buffer`, which then runs in the camera's drawing.
    virtual void Execute(Camera& camera, CommandBuffer& buffer) = 0;

    static void Add(std::shared_ptr<RenderFeature> feature);
    static void Remove(const std::shared_ptr<RenderFeature>& feature);
    static const std::vector<std::shared_ptr<RenderFeature>>& All();
    /// The first feature of a name, or none.
    static std::shared_ptr<RenderFeature> Find(const std::string& name);
};

}  // namespace Engine
