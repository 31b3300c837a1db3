/*
 * Renders laid-out text to a real frame and counts pixels of given colours to see that glyphs,
 * outlines and underlines land where the layout says. A test builds a TextLayout, passes it to
 * Show, which makes the mesh and materials and runs one frame, and then calls Count with
 * rectangles taken from the layout's own characters and lines. Count reads the last frame, so Show
 * has to come first.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_mesh.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

using UI::TextLayout;

/// Draws a layout's quads as one mesh, a material a page, with a camera that shows one unit a pixel
/// and the layout's top left at the frame's top left.
class TextRenderTest : public RenderTest {
protected:
    // The orthographic size is half the visible height, so kHeight / 2 makes a unit one pixel.
    // Scene y runs up while layout y runs down, so the text lies below zero and the camera's
    // centre has a negative y.
    TextRenderTest() {
        Camera* camera = MakeCamera();
        camera->orthographicSize = kHeight / 2.0f;
        camera->GetTransform()->SetPosition(Vector3(kWidth / 2.0f, -kHeight / 2.0f, -10));
    }

    void Show(const TextLayout& layout) {
        auto mesh = std::make_shared<Mesh>();
        std::vector<std::shared_ptr<Material>> materials;
        // Materials are added in the order the textures come back, one for each.
        for (const auto& texture : UI::FillTextMesh(layout, *mesh)) {
            auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
            material->SetMainTexture(texture);
            materials.push_back(std::move(material));
        }
        SceneObject* object = SceneObject::Create("text");
        object->AddComponent<MeshFilter>()->mesh = mesh;
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        // The frame is drawn here, so Count can be used as soon as Show returns.
        player.Frame();
    }

    /// Pixels of the last frame in a rectangle of layout pixels (y down) that are near a colour.
    int Count(const Rect& area, Color32 colour, int tolerance = 40) const {
        const auto frame = display.ReadFrame();
        int count = 0;
        // Edges are cut to whole pixels and the far edge is left out: x 10.6 with width 5 covers
        // columns 10 to 14.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                // An area may reach past the frame, and pixels out there are skipped instead of
                // being read out of range.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                count +=
                    Near(frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)], colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(TextRenderTest, TextIsDrawnWhereItWasLaidOutInItsColour) {
    UI::RichText runs(2);
    runs[0].text = "中";
    runs[0].format.size = 24;
    runs[0].format.color = Color(1, 0, 0, 1);
    runs[1].text = "W";
    runs[1].format.size = 24;
    runs[1].format.color = Color(0, 1, 0, 1);
    UI::TextLayoutSettings settings;
    TextLayout layout;
    layout.Build(runs, settings);
    Show(layout);
    const UI::TextLine& line = layout.lines()[0];
    // The box is as wide as the character's advance in the layout and as high as the line, so it
    // holds the glyph without its exact outline being known.
    const Rect first(layout.chars()[0].x, line.y, layout.chars()[0].width, line.height);
    const Rect second(layout.chars()[1].x, line.y, layout.chars()[1].width, line.height);
    // Pixels blended with the background can fall outside the tolerance, so a lower bound is asked
    // for. The zero counts show that neither colour strays into the other's box.
    EXPECT_GT(Count(first, Color32(255, 0, 0, 255)), 20);
    EXPECT_EQ(Count(first, Color32(0, 255, 0, 255)), 0);
    EXPECT_GT(Count(second, Color32(0, 255, 0, 255)), 20);
    EXPECT_EQ(Count(second, Color32(255, 0, 0, 255)), 0);
    // Nothing beyond the text, and the text's own box is not filled.
    EXPECT_EQ(Count(Rect(layout.textWidth() + 1, 0, kWidth, kHeight), Color32(0, 0, 0, 255), 0),
              (kWidth - static_cast<int>(layout.textWidth()) - 1) * kHeight);
    EXPECT_GT(Count(first, Color32(0, 0, 0, 255), 0), 20);
}

TEST_F(TextRenderTest, OutlinesAndUnderlinesShowInTheirColours) {
    // Build with a plain string takes its format from the settings, unlike the runs above, which
    // carry their own.
    UI::TextLayoutSettings settings;
    settings.format.size = 30;
    settings.format.color = Color(1, 1, 1, 1);
    settings.format.outline = 2;
    settings.format.outlineColor = Color(0, 0, 1, 1);
    settings.format.underline = true;
    TextLayout layout;
    layout.Build("H", settings);
    Show(layout);
    const UI::TextLine& line = layout.lines()[0];
    // Widened by the outline's 2 pixels on both sides, hence 4 more in width.
    const Rect glyph(layout.chars()[0].x - 2, line.y, layout.chars()[0].width + 4, line.height);
    EXPECT_GT(Count(glyph, Color32(255, 255, 255, 255)), 20);
    EXPECT_GT(Count(glyph, Color32(0, 0, 255, 255)), 20);
    // "H" has nothing below the baseline, so white in this strip of four rows must come from the
    // underline.
    const Rect belowBaseline(layout.chars()[0].x, line.y + line.baseline + 1, layout.chars()[0].width, 4);
    // A character 20 pixels wide needs more than 10 white pixels here.
    EXPECT_GT(Count(belowBaseline, Color32(255, 255, 255, 255)), static_cast<int>(layout.chars()[0].width) / 2);
}

}  // namespace
}  // namespace Engine::Testing
