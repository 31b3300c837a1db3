// A 1280x720 screen of 48 text fields of mixed Latin, Chinese and markup (bold, colours, sizes,
// an outline, emoji): parsed, laid out, put into meshes and drawn every frame, against the floor
// of drawing the same meshes, built once, every frame. Both wait for the GPU. The glyphs are in
// the atlas after the first frame, so the measure is the whole cost of a screen whose texts all
// change at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_mesh.h"
#include "engine/ui/text/ubb_parser.h"
#include "ratio.h"

namespace {

using namespace Engine;

// Four columns of 48 fields make 12 rows. Rows are 60 apart, which fills 720, and columns are 316
// apart, which takes 1264 of the 1280 across.
constexpr int kFields = 48;
constexpr int kColumns = 4;
constexpr float kFieldWidth = 300;
// Rows are set 24 closer than this height, so the box of one field reaches into the row below it.
constexpr float kFieldHeight = 84;

const char* const kTexts[] = {
    "[b]Alliance[/b] territory grows by [color=#ffcc00]12[/color] tiles 联盟领地扩大了",
    "行军队列已满，请稍后再试。Marching queue is full, please try again later.",
    "[size=28]战斗胜利[/size] \xF0\x9F\x98\x80 Victory! Rewards: [color=#00ff00]+500[/color] gold",
    "The quick brown fox jumps over the lazy dog while 敏捷的棕色狐狸跳过了懒狗",
};

// The mesh is shared with the field's MeshFilter, so Rebuild refills it in place and need not
// assign it again.
struct Field {
    UI::TextLayoutSettings settings;
    std::string markup;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    MeshRenderer* renderer = nullptr;
};

struct Screen {
    Player player{PlayerOptions{true}};
    Display display{player, WindowOptions{1280, 720, true}};
    UI::UBBParser parser;
    // Every field's settings keep a pointer to this table, so it must live as long as the fields,
    // and a Screen must not be copied or moved.
    UI::EmojiTable emojis{{0x1F600, UI::Emoji("ui://Emoji/1f600", 24, 24)}};
    // An int does not convert to a Field, so the braces choose the count constructor: 48 default
    // fields, each with a mesh of its own.
    std::vector<Field> fields{kFields};
    std::shared_ptr<Shader> shader = Shader::Find("Sprites/Default");

    Screen() {
        SceneObject* object = SceneObject::Create("camera");
        object->GetTransform()->SetPosition(Vector3(640, -360, -10));
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the window's height, so one unit is one pixel; from (640, -360) the view runs from
        // (0, 0) at the top left to (1280, -720).
        camera->orthographicSize = 360;
        for (int i = 0; i < kFields; ++i) {
            Field& f = fields[static_cast<size_t>(i)];
            // There are as many texts as columns, so each column repeats one text. Size cycles
            // through 16, 18 and 20, and every fifth field has an outline: field 15 has the last
            // text at size 16, outlined.
            f.markup = kTexts[i % std::size(kTexts)];
            f.settings.width = kFieldWidth;
            f.settings.height = kFieldHeight;
            f.settings.autoSize = UI::AutoSizeType::None;
            f.settings.format.size = 16 + 2 * (i % 3);
            f.settings.format.color = Color(1, 1, 1, 1);
            f.settings.format.outline = i % 5 == 0 ? 1 : 0;
            f.settings.emojis = &emojis;
            SceneObject* text = SceneObject::Create("text");
            // Field 13 is in column 1 and row 3, so it goes to (316, -180).
            text->GetTransform()->SetPosition(Vector3(static_cast<float>(i % kColumns) * (kFieldWidth + 16),
                                                      -static_cast<float>(i / kColumns) * (kFieldHeight - 24), 0));
            text->AddComponent<MeshFilter>()->mesh = f.mesh;
            f.renderer = text->AddComponent<MeshRenderer>();
        }
        // Meshes and materials are ready before any frame; DrawLaidOutMixedText draws just what
        // this call made.
        Rebuild();
    }
    /// Parses, lays out and fills every field's mesh.
    void Rebuild() {
        for (Field& f : fields) {
            UI::TextLayout layout;
            layout.Build(parser.Parse(f.markup, f.settings.format), f.settings);
            const auto textures = UI::FillTextMesh(layout, *f.mesh);
            // Starting from the renderer's present materials lets a rebuild reuse them. The resize
            // drops surplus ones or adds null ones at the end, which the loop fills: with two
            // materials and three textures, only the third is made.
            std::vector<std::shared_ptr<Material>> materials = f.renderer->sharedMaterials();
            materials.resize(textures.size());
            for (size_t t = 0; t < textures.size(); ++t) {
                if (!materials[t]) materials[t] = std::make_shared<Material>(shader);
                // A material that already has the right texture is left untouched, so an unchanged
                // field costs no material change.
                if (materials[t]->mainTexture() != textures[t]) materials[t]->SetMainTexture(textures[t]);
            }
            f.renderer->SetSharedMaterials(std::move(materials));
        }
    }
    void Draw() {
        player.Frame();
        Graphics::Finish();
    }
};

void LayOutAndDrawMixedText(benchmark::State& state) {
    Screen screen;
    // Read after the constructor's Rebuild, so the counter leaves out what that first layout
    // uploaded.
    const int64_t uploads = UI::FontManager::Atlas().uploads();
    for (auto _ : state) {
        screen.Rebuild();
        screen.Draw();
    }
    state.counters["draws"] = Graphics::drawCalls();
    state.counters["uploads"] = static_cast<double>(UI::FontManager::Atlas().uploads() - uploads);
}

void DrawLaidOutMixedText(benchmark::State& state) {
    Screen screen;
    // With no Rebuild in the loop, the difference from LayOutAndDrawMixedText is the parsing,
    // layout and mesh filling.
    for (auto _ : state)
        screen.Draw();
    state.counters["draws"] = Graphics::drawCalls();
}

BENCHMARK(LayOutAndDrawMixedText)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawLaidOutMixedText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv, {{"LayOutAndDrawMixedText", "DrawLaidOutMixedText", 2.0}});
}
