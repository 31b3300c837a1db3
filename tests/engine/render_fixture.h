#pragma once
// A headless player with a small frame target, and helpers to read its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "support/log_record.h"

namespace Engine::Testing {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{kWidth, kHeight, true}};

    /// A pixel of the last frame, counted from the bottom left.
    Color32 Pixel(int32_t x, int32_t y) const {
        const auto frame = display.ReadFrame();
        return frame[static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)];
    }
    Color32 Centre() const { return Pixel(kWidth / 2, kHeight / 2); }

    /// An orthographic camera at z = -10 looking along +z, showing 10 units from bottom to top.
    Camera* MakeCamera(const Color& background = Color(0, 0, 0, 1)) {
        SceneObject* object = SceneObject::Create("camera");
        object->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        camera->backgroundColor = background;
        return camera;
    }

    /// A quad of 4 by 4 units at the origin, facing the camera, drawn with a material.
    SceneObject* MakeQuad(const std::shared_ptr<Material>& material) {
        SceneObject* quad = SceneObject::Create("quad");
        quad->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        quad->GetTransform()->SetLocalScale(Vector3(4, 4, 1));
        return quad;
    }
};

inline testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    const auto close = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "pixel " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << "," << int(actual.a) << " is not " << int(expected.r) << ","
                                       << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
}

}  // namespace Engine::Testing
