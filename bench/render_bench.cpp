// Drawing 2,000 sprites of four materials through the renderers, against the same quads drawn by
// hand as one mesh in one draw. Both draw a full 1280x720 frame headless and wait for the GPU.
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ratio.h"

namespace {

using namespace Engine;

constexpr int kSprites = 2000;
constexpr int kMaterials = 4;
// At 16 pixels a unit the 16-pixel texture covers exactly one world unit, the same size as the
// quads built by hand with half = 0.5.
constexpr float kPixelsPerUnit = 16;

struct Stage {
    // The order of these members matters: display is constructed from player, so player must come
    // first, and destruction runs the other way round.
    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{1280, 720, true}};
    std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(16, 16);
        // One entry for each of the 16 x 16 pixels. The index stays within 0 to 255, so it fits a
        // colour byte: red rises from 0 to 255 while blue falls from 255 to 0.
        std::vector<Color32> pixels(256);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Color32(static_cast<uint8_t>(i), 128, static_cast<uint8_t>(255 - i), 255);
        t->SetPixels32(std::move(pixels));
        return t;
    }();

    Stage() {
        SceneObject* object = SceneObject::Create("camera");
        object->GetTransform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the window's 720 pixels in world units: 360 / 16 = 22.5.
        camera->orthographicSize = 360 / kPixelsPerUnit;
    }
    /// Where sprite i stands: a grid over the screen, in world units.
    static Vector3 Place(int i) {
        // 50 columns and 40 rows: i = 1999 is column 49, row 39, at (36.5, 10.45). Rows are 0.55
        // apart and sprites one unit high, so neighbouring rows overlap.
        return Vector3(static_cast<float>(i % 50) * 1.5f - 37, static_cast<float>(i / 50) * 0.55f - 11, 0);
    }
    void Run(benchmark::State& state) {
        for (auto _ : state) {
            player.Frame();
            Graphics::Finish();
        }
    }
};

void SpritesOfFourMaterials(benchmark::State& state) {
    Stage stage;
    std::vector<std::shared_ptr<Material>> materials;
    for (int m = 0; m < kMaterials; ++m) {
        auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        // Green drops by 0.2 a material, giving 1, 0.8, 0.6 and 0.4, so the four differ in tint
        // but share a shader.
        material->SetColorValue(Color(1, 1 - 0.2f * static_cast<float>(m), 1, 1));
        materials.push_back(material);
    }
    const auto sprite = Sprite::Create(stage.texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), kPixelsPerUnit);
    for (int i = 0; i < kSprites; ++i) {
        auto* r = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->GetTransform()->SetPosition(Stage::Place(i));
        r->sprite = sprite;
        // Materials alternate sprite by sprite, so no two sprites created in succession share one,
        // and drawing in creation order would change material at every sprite.
        r->SetSharedMaterial(materials[static_cast<size_t>(i % kMaterials)]);
    }
    stage.Run(state);
    state.counters["draws"] = Graphics::drawCalls();
}

void HandWrittenSingleBatch(benchmark::State& state) {
    Stage stage;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    const float half = 0.5f;
    for (int i = 0; i < kSprites; ++i) {
        const Vector3 p = Stage::Place(i);
        // Taken before the insert, so it is the index of this quad's first corner: 12 for i = 3,
        // whose corners become 12 to 15.
        const auto base = static_cast<int32_t>(vertices.size());
        vertices.insert(vertices.end(), {p + Vector3(-half, -half, 0), p + Vector3(half, -half, 0),
                                         p + Vector3(half, half, 0), p + Vector3(-half, half, 0)});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Both triangles share the diagonal from base to base + 2 and run clockwise with x to the
        // right and y up. Reversing one alone would make it face the other way.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // The same shader as the sprites use, so the two benchmarks differ in how the quads are
    // submitted and not in how they are shaded.
    auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    material->SetMainTexture(stage.texture);
    SceneObject* object = SceneObject::Create("batch");
    object->AddComponent<MeshFilter>()->mesh = mesh;
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    stage.Run(state);
    state.counters["draws"] = Graphics::drawCalls();
}

BENCHMARK(SpritesOfFourMaterials)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrittenSingleBatch)->Unit(benchmark::kMillisecond);

}  // namespace

// Each default flag gives way to one of the same name on the command line: passing
// --benchmark_repetitions=3 replaces the 15. With 15 pairs, the ratio judged is the eighth in
// sorted order.
int main(int argc, char** argv) {
    // Drawing in software shares the machine's cores with everything else that runs: many short
    // repetitions in random order, compared pair by pair, keep the ratio steady under load.
    return Bench::Main(
        argc, argv, {{"SpritesOfFourMaterials", "HandWrittenSingleBatch", 1.5}},
        {"--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.2"});
}
