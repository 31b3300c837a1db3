// A 1280x720 screen of 40 panels, each a frame graph with 12 images of four textures on it: 520
// objects. Drawn unchanged every frame (the kept meshes only), against the floor of the same
// triangles drawn as one hand-made mesh of one texture; and with one image moving every frame,
// which rebuilds and uploads the draw list, against the unchanged screen. All wait for the GPU.
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graph.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"
#include "engine/ui/texture_wrapper.h"
#include "ratio.h"

namespace {

using namespace Engine;

// Panels sit eight to a row, so 40 of them make five rows; at steps of 160 by 144 the grid covers
// exactly 1280 by 720. A larger count would run below the screen.
constexpr int kPanels = 40;
// Twelve images give three rows of four in a panel. The texture index is i / 3, so a thirteenth
// image would read past the four textures.
constexpr int kImages = 12;

// The display is built from the player, so their order here matters. The destructor body drops the
// shared UI stage while both are still alive, and the next benchmark's Screen then builds its own
// UI.
struct Screen {
    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{1280, 720, true}};
    Camera* camera = nullptr;
    std::shared_ptr<UI::Image> moving;

    Screen() {
        camera = SceneObject::Create("camera")->AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0, 1);
        std::vector<std::shared_ptr<UI::TextureWrapper>> textures;
        for (int t = 0; t < 4; ++t) {
            auto texture = std::make_shared<Texture2D>(32, 32);
            texture->SetPixels32(std::vector<Color32>(32 * 32, Color32(64 * t, 255 - 64 * t, 128, 255)));
            textures.push_back(std::make_shared<UI::TextureWrapper>(texture));
        }
        auto root = UI::Root::Instance();
        for (int p = 0; p < kPanels; ++p) {
            auto panel = std::make_shared<UI::Component>();
            // Panel 13, for example, is in column 5 and row 1, so it goes to (800, 144).
            panel->SetXY(static_cast<float>(p % 8) * 160, static_cast<float>(p / 8) * 144);
            panel->SetSize(150, 130);
            auto frame = std::make_shared<UI::Graph>();
            frame->SetSize(150, 130);
            frame->DrawRect(2, Color(1, 1, 1, 1), Color(0.2f, 0.2f, 0.3f, 0.8f));
            panel->AddChild(frame);
            for (int i = 0; i < kImages; ++i) {
                auto image = std::make_shared<UI::Image>();
                // The texture changes after every three images although a row holds four: image 3
                // ends the first row but already uses texture 1.
                image->SetTexture(textures[static_cast<size_t>(i / 3)]);
                // Image 7 is in column 3 and row 1, so it goes to (112, 44) and ends at (144, 76),
                // inside the 150 by 130 panel.
                image->SetXY(static_cast<float>(i % 4) * 36 + 4, static_cast<float>(i / 4) * 40 + 4);
                image->SetSize(32, 32);
                panel->AddChild(image);
                if (!moving) moving = image;
            }
            root->AddChild(panel);
        }
        // This frame keeps the first build of the UI out of the timed loops, and DrawByHand reads
        // the draw list after it.
        Draw();
    }
    ~Screen() { UI::Stage::Dispose(); }
    /// Puts the UI's triangles into one mesh drawn by the scene camera as the stage camera would,
    /// and takes the UI away.
    void DrawByHand() {
        std::vector<Vector3> positions;
        std::vector<Vector2> uv;
        std::vector<Color32> colours;
        std::vector<int32_t> triangles;
        for (const auto& batch : UI::Stage::Instance().drawList().Batches()) {
            // Indices count from the start of their own batch, so each is shifted by the vertices
            // already copied: after 100 vertices, index 2 becomes 102.
            const auto first = static_cast<int32_t>(positions.size());
            for (const UI::UIVertex& v : batch.vertices) {
                // The UI's y grows downwards and the scene's upwards, so y is negated and the
                // screen spans 0 to -720.
                positions.emplace_back(v.position.x, -v.position.y, 0.0f);
                uv.push_back(v.uv);
                colours.push_back(v.colour);
            }
            for (const uint32_t i : batch.indices)
                triangles.push_back(first + static_cast<int32_t>(i));
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(positions));
        mesh->SetUVs(std::move(uv));
        mesh->SetColors32(std::move(colours));
        mesh->SetTriangles(std::move(triangles));
        auto material = std::make_shared<Material>(UI::UIShader());
        material->SetMainTexture(Texture2D::whiteTexture());
        auto commands = std::make_shared<CommandBuffer>();
        const Matrix4x4 view = Matrix4x4::identity;
        commands->DrawMesh(mesh, view, material);
        // The batches must be copied before the stage goes. If it stayed, the UI would be drawn
        // along with the mesh.
        UI::Stage::Dispose();
        camera->orthographic = true;
        // Half of 720, so one unit is one pixel; centred on (640, -360), the camera sees x from 0
        // to 1280 and y from -720 to 0.
        camera->orthographicSize = 360;
        camera->GetTransform()->SetPosition(Vector3(640, -360, -10));
        camera->AddCommandBuffer(CameraEvent::AfterEverything, commands);
        Draw();
    }
    void Draw() {
        player.Frame();
        Graphics::Finish();
    }
};

void DrawTheTrianglesByHand(benchmark::State& state) {
    Screen screen;
    screen.DrawByHand();
    for (auto _ : state)
        screen.Draw();
}

void DrawAnUnchangedUI(benchmark::State& state) {
    Screen screen;
    // Read after the constructor's frame, so the difference below counts only uploads made in the
    // loop, summed over all iterations.
    const uint64_t uploads = UI::Stage::Instance().painter().uploads();
    for (auto _ : state)
        screen.Draw();
    state.counters["uploads"] = static_cast<double>(UI::Stage::Instance().painter().uploads() - uploads);
    state.counters["batches"] = UI::Stage::Instance().painter().batchCount();
}

void MoveOneImageAndDraw(benchmark::State& state) {
    Screen screen;
    float x = 4;
    for (auto _ : state) {
        // After 101 the position returns to 4, so x differs from the frame before in every
        // iteration and no frame repeats the last one.
        x = x > 100 ? 4 : x + 1;
        screen.moving->SetX(x);
        screen.Draw();
    }
    state.counters["batches"] = UI::Stage::Instance().painter().batchCount();
}

BENCHMARK(DrawTheTrianglesByHand)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAnUnchangedUI)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveOneImageAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Benchmarks are named here by strings, so renaming a function above needs the same change
    // here.
    return Bench::Main(
        argc, argv,
        {{"DrawAnUnchangedUI", "DrawTheTrianglesByHand", 1.5}, {"MoveOneImageAndDraw", "DrawAnUnchangedUI", 1.5}});
}
