/*
 * Renders single frames and reads pixels back to check when command buffers run and what they draw
 * to. Buffers reach the frame in two ways, added to one camera or added to the pipeline as passes,
 * and in both cases a CameraEvent picks the moment. Recording does no drawing: the commands take
 * effect when the frame reaches the event, or when Execute is called directly.
 */
#include <gtest/gtest.h>

#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

class CommandBufferTest : public RenderTest {
protected:
    // Passes are registered statically, not on the fixture's camera, so they would otherwise carry
    // over into the next test.
    ~CommandBufferTest() override { RenderPipeline::RemoveAllPasses(); }

    std::shared_ptr<Material> Flat(const Color& colour) {
        auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
        material->SetColorValue(colour);
        return material;
    }
    /// Swaps red and blue: an effect whose work shows in one pixel.
    std::shared_ptr<Material> SwapRedAndBlue() {
        // The vertex stage passes positions straight through as clip coordinates, so no camera
        // matrix is involved. Reading .bgra turns red (1, 0, 0) into blue (0, 0, 1) and leaves
        // black and green as they are.
        static const char* source = R"(
#pragma ztest always
#pragma cull off
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
void main() { uv = k_UV; gl_Position = vec4(k_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() { k_Target = texture(_MainTex, uv).bgra; }
#endif
)";
        return std::make_shared<Material>(Shader::Create("Test/Swap", source));
    }
};

TEST_F(CommandBufferTest, ACameraRunsItsBuffersAtTheirEvents) {
    Camera* camera = MakeCamera(Color(0, 0, 0, 1));
    auto opaque = std::make_shared<CommandBuffer>();
    opaque->DrawMesh(Mesh::Quad(), Matrix4x4::Scale(Vector3(20, 20, 1)), Flat(Color(0, 1, 0, 1)));
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, opaque);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(0, 255, 0, 255)));

    // A buffer that draws into a temporary target and blits it back.
    auto temporary = std::make_shared<CommandBuffer>();
    // 7 is the id that the later commands use to name this 8 by 8 target, so it has to be created
    // before they refer to it.
    temporary->GetTemporaryRT(7, 8, 8);
    temporary->SetRenderTarget(RenderTarget::Temporary(7));
    temporary->ClearRenderTarget(true, true, Color(1, 1, 0, 1));
    temporary->Blit(RenderTarget::Temporary(7), RenderTarget::Camera());
    // Takes the green quad's buffer off the camera, so the yellow can only come from the new one.
    camera->RemoveAllCommandBuffers();
    camera->AddCommandBuffer(CameraEvent::AfterEverything, temporary);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 0, 255)));
    // The corner is checked as well as the centre, to show that the small target is stretched over
    // the whole picture.
    EXPECT_TRUE(Near(Pixel(0, 0), Color32(255, 255, 0, 255)));
}

TEST_F(CommandBufferTest, PipelinePassesRunAfterTransparentsOrAfterPostProcessing) {
    Camera* camera = MakeCamera(Color(1, 0, 0, 1));
    camera->imageEffects.push_back(SwapRedAndBlue());
    player.Frame();
    // The red background comes out blue, which proves that the effect works before the passes rely
    // on it.
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 255, 255)));

    struct Case {
        CameraEvent event;
        Color32 expected;  // a red quad: swapped when it draws before the effect
    };
    for (const Case& c : {Case{CameraEvent::AfterForwardAlpha, Color32(0, 0, 255, 255)},
                          Case{CameraEvent::AfterImageEffects, Color32(255, 0, 0, 255)}}) {
        // Drops the pass of the previous round, which would otherwise draw in this one too.
        RenderPipeline::RemoveAllPasses();
        camera->backgroundColor = Color(0, 0, 0, 1);
        auto pass = std::make_shared<CommandBuffer>();
        // This quad is small enough to leave pixel (1, 1) uncovered. The background there is
        // black, which the swap does not change, so one expected value serves both cases.
        pass->DrawMesh(Mesh::Quad(), Matrix4x4::Scale(Vector3(4, 4, 1)), Flat(Color(1, 0, 0, 1)));
        RenderPipeline::AddPass(c.event, pass);
        player.Frame();
        EXPECT_TRUE(Near(Centre(), c.expected)) << static_cast<int>(c.event);
        EXPECT_TRUE(Near(Pixel(1, 1), Color32(0, 0, 0, 255))) << static_cast<int>(c.event);
    }
}

TEST_F(CommandBufferTest, ReadingAnUnknownTemporaryIsAnError) {
    CommandBuffer buffer;
    buffer.Blit(RenderTarget::Temporary(99), RenderTarget::Camera());
    // Only Execute is inside the check: recording the Blit must succeed, and the unknown id is
    // noticed when the command runs.
    EXPECT_THROW(buffer.Execute(), ArgumentError);
}

}  // namespace
}  // namespace Engine::Testing
