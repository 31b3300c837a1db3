#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graph.h"
#include "engine/ui/image.h"
#include "engine/ui/texture_wrapper.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

std::shared_ptr<UI::Graph> Box(float x, float y, float w, float h, Color colour) {
    auto g = std::make_shared<UI::Graph>();
    g->SetXY(x, y);
    g->SetSize(w, h);
    g->DrawRect(0, Color(0, 0, 0, 0), colour);
    return g;
}

/// A 4x4 texture whose top-left 2x2 pixels are red and the rest blue (rows from the bottom).
std::shared_ptr<Texture2D> Quarters() {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->SetFilterMode(FilterMode::Point);
    std::vector<Color32> pixels(16, Color32(0, 0, 255, 255));
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            pixels[static_cast<size_t>(y * 4 + x)] = Color32(255, 0, 0, 255);
    t->SetPixels32(pixels);
    return t;
}

class UIDrawing : public UITest {
protected:
    UIDrawing() { MakeCamera(Color(0, 0, 0, 1)); }
};

TEST_F(UIDrawing, ShapesDrawInUIPixelsFromTheTopLeft) {
    root()->AddChild(Box(0, 0, 16, 8, Color(1, 0, 0, 1)));
    root()->AddChild(Box(32, 24, 8, 8, Color(0, 1, 0, 1)));
    player.Frame();
    EXPECT_TRUE(Near(At(2, 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(15, 7), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(17, 2), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(At(2, 9), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(At(35, 27), Color32(0, 255, 0, 255)));
}

TEST_F(UIDrawing, ChildrenFollowTheirParentsPlacementAlphaAndOrder) {
    auto panel = std::make_shared<UI::Component>();
    panel->SetXY(10, 10);
    panel->SetSize(20, 20);
    panel->SetAlpha(0.5f);
    root()->AddChild(panel);
    panel->AddChild(Box(0, 0, 20, 20, Color(1, 1, 1, 1)));
    auto top = panel->AddChild(Box(5, 5, 4, 4, Color(0, 0, 1, 1)));
    player.Frame();
    EXPECT_TRUE(Near(At(11, 11), Color32(128, 128, 128, 255), 4));
    EXPECT_TRUE(Near(At(16, 16), Color32(64, 64, 191, 255), 5));  // blue at half over half white

    // Scaling about the pivot: the 20 px panel at scale 2 around its centre covers 0..40.
    panel->SetAlpha(1);
    panel->SetPivot(0.5f, 0.5f);
    panel->SetScale(2, 2);
    player.Frame();
    EXPECT_TRUE(Near(At(1, 1), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(At(11, 11), Color32(0, 0, 255, 255)));
}

TEST_F(UIDrawing, HiddenObjectsAndInactiveSceneObjectsDrawNothing) {
    auto box = Box(0, 0, 10, 10, Color(1, 0, 0, 1));
    root()->AddChild(box);
    player.Frame();
    ASSERT_TRUE(Near(At(5, 5), Color32(255, 0, 0, 255)));
    box->sceneObject()->SetActive(false);
    player.Frame();
    EXPECT_TRUE(Near(At(5, 5), Color32(0, 0, 0, 255)));
    box->sceneObject()->SetActive(true);
    box->SetVisible(false);
    player.Frame();
    EXPECT_TRUE(Near(At(5, 5), Color32(0, 0, 0, 255)));
}

TEST_F(UIDrawing, ClippingCutsChildrenToTheParent) {
    auto clip = std::make_shared<UI::Component>();
    clip->SetXY(8, 8);
    clip->SetSize(8, 8);
    clip->clipChildren = true;
    root()->AddChild(clip);
    clip->AddChild(Box(-8, -8, 40, 40, Color(1, 0, 0, 1)));
    player.Frame();
    EXPECT_TRUE(Near(At(9, 9), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(15, 15), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(6, 9), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(At(17, 17), Color32(0, 0, 0, 255)));
}

TEST_F(UIDrawing, ImagesSampleTheirRegionTopDownAndGreyOut) {
    auto image = std::make_shared<UI::Image>();
    image->SetTexture(std::make_shared<UI::TextureWrapper>(Quarters()));
    image->SetSize(16, 16);
    root()->AddChild(image);
    player.Frame();
    EXPECT_TRUE(Near(At(2, 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(13, 2), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(At(2, 13), Color32(0, 0, 255, 255)));

    // A region of pixels counted from the top left: the red quarter alone.
    image->SetTexture(std::make_shared<UI::TextureWrapper>(Quarters(), Rect(0, 0, 2, 2)));
    player.Frame();
    EXPECT_TRUE(Near(At(13, 13), Color32(255, 0, 0, 255)));

    image->SetGrayed(true);
    player.Frame();
    EXPECT_TRUE(Near(At(13, 13), Color32(76, 76, 76, 255), 3));
}

TEST_F(UIDrawing, NineSliceKeepsItsEdgesAndFillShowsAPart) {
    auto image = std::make_shared<UI::Image>();
    image->SetTexture(std::make_shared<UI::TextureWrapper>(Quarters()));
    image->SetScale9Grid(Rect(1, 1, 2, 2));  // one-pixel edges
    image->SetSize(40, 20);
    root()->AddChild(image);
    player.Frame();
    EXPECT_TRUE(Near(At(0, 0), Color32(255, 0, 0, 255)));  // the corner keeps its pixel
    EXPECT_TRUE(Near(At(39, 19), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(At(2, 0), Color32(255, 0, 0, 255)));  // the centre stretches, red then blue
    EXPECT_TRUE(Near(At(30, 10), Color32(0, 0, 255, 255)));

    image->SetScale9Grid(std::nullopt);
    image->SetFillMethod(UI::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    player.Frame();
    EXPECT_TRUE(Near(At(5, 5), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(15, 5), Color32(0, 0, 0, 255)));
}

TEST_F(UIDrawing, AnUnchangedUIUploadsNothingAndTexturesBatch) {
    auto red = std::make_shared<UI::TextureWrapper>(Quarters());
    for (int i = 0; i < 6; ++i) {
        auto image = std::make_shared<UI::Image>();
        image->SetTexture(red);
        image->SetXY(static_cast<float>(i * 8), 0);
        image->SetSize(8, 8);
        root()->AddChild(image);
    }
    root()->AddChild(Box(0, 20, 8, 8, Color(0, 1, 0, 1)));
    player.Frame();
    EXPECT_EQ(stage().painter().batchCount(), 2);  // six images of one texture, then the untextured box
    const uint64_t uploads = stage().painter().uploads();
    const uint64_t rebuilds = stage().rebuilds();
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_EQ(stage().painter().uploads(), uploads);
    EXPECT_EQ(stage().rebuilds(), rebuilds);
    EXPECT_TRUE(Near(At(3, 24), Color32(0, 255, 0, 255)));  // still drawn from the kept meshes

    root()->GetChildAt(0)->SetX(1);
    player.Frame();
    EXPECT_EQ(stage().rebuilds(), rebuilds + 1);
    EXPECT_EQ(stage().painter().uploads(), uploads + 1);  // the box's batch is as it was

    // An image of the first texture after the box joins the first batch when it does not overlap
    // the box, and draws in a batch of its own over the box when it does.
    const auto imageAt = [&](float x, float y) {
        auto image = std::make_shared<UI::Image>();
        image->SetTexture(red);
        image->SetXY(x, y);
        image->SetSize(8, 8);
        root()->AddChild(image);
    };
    imageAt(40, 30);
    player.Frame();
    EXPECT_EQ(stage().painter().batchCount(), 2);
    imageAt(4, 20);
    player.Frame();
    EXPECT_EQ(stage().painter().batchCount(), 3);
    EXPECT_TRUE(Near(At(5, 22), Color32(255, 0, 0, 255)));  // the image is over the green box
    EXPECT_TRUE(Near(At(2, 22), Color32(0, 255, 0, 255)));
}

TEST_F(UIDrawing, TheContentScaleFitsTheDesignToTheScreen) {
    // 64 x 48 against a 128 x 48 design: matching the width halves everything.
    UI::Root::SetContentScaleFactor(128, 48, UI::ScreenMatchMode::MatchWidthOrHeight);
    player.Frame();
    EXPECT_FLOAT_EQ(root()->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(root()->width(), 128);
    EXPECT_FLOAT_EQ(root()->height(), 96);
    root()->AddChild(Box(64, 0, 64, 20, Color(1, 0, 0, 1)));
    player.Frame();
    EXPECT_TRUE(Near(At(40, 4), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(28, 4), Color32(0, 0, 0, 255)));

    UI::Root::SetContentScaleFactor(128, 48, UI::ScreenMatchMode::MatchHeight);
    player.Frame();
    EXPECT_FLOAT_EQ(root()->width(), 64);
    EXPECT_FLOAT_EQ(root()->height(), 48);
}

}  // namespace
}  // namespace Engine::Testing
