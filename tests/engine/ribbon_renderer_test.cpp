#include <gtest/gtest.h>

#include "engine/animation/animation_stage.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

class Ribbons : public RenderTest {
protected:
    // The camera shows 10 units from bottom to top, centred on the origin.
    static constexpr float kPixelsPerUnit = kHeight / 10.0f;
    static int32_t PixelX(float x) { return kWidth / 2 + static_cast<int32_t>(x * kPixelsPerUnit); }
    static int32_t PixelY(float y) { return kHeight / 2 + static_cast<int32_t>(y * kPixelsPerUnit); }
};

TEST_F(Ribbons, ALineDrawsItsPointsWithItsWidthsAndColours) {
    MakeCamera();
    auto* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({Vector3(-5, 0, 0), Vector3(5, 0, 0)});
    line->SetStartWidth(3);
    line->SetEndWidth(0.5f);
    line->colorGradient = Gradient::Between(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
    player.Frame();
    // Red and wide on the left, green and thin on the right.
    EXPECT_TRUE(Near(Pixel(PixelX(-4), PixelY(1.2f)), Color32(230, 25, 0, 255), 12));
    EXPECT_TRUE(Near(Pixel(PixelX(4), PixelY(0)), Color32(25, 230, 0, 255), 12));
    EXPECT_TRUE(Near(Pixel(PixelX(4), PixelY(1.2f)), Color32(0, 0, 0, 255)));

    // In the object's space the line follows its object; a loop closes the shape.
    line->useWorldSpace = false;
    line->GetTransform()->SetPosition(Vector3(0, 3, 0));
    line->SetStartWidth(1);
    line->SetEndWidth(1);
    player.Frame();
    EXPECT_TRUE(Near(Pixel(PixelX(0), PixelY(0)), Color32(0, 0, 0, 255)));
    EXPECT_FALSE(Near(Pixel(PixelX(0), PixelY(3)), Color32(0, 0, 0, 255)));
    EXPECT_THROW(line->SetPosition(2, Vector3()), OutOfRangeError);
    line->SetPositionCount(0);
    player.Frame();
    EXPECT_TRUE(Near(Pixel(PixelX(0), PixelY(3)), Color32(0, 0, 0, 255)));
}

TEST_F(Ribbons, ATrailFollowsItsObjectAndFadesOutAfterItsTime) {
    MakeCamera();
    player.GetClock().targetFrameRate = 10;
    SceneObject* comet = SceneObject::Create("comet");
    comet->GetTransform()->SetPosition(Vector3(-4, 0, 0));
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->widthMultiplier = 1;
    trail->colorGradient = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 1));
    player.Frame();
    for (int i = 0; i < 4; ++i) {
        comet->GetTransform()->SetPosition(comet->GetTransform()->Position() + Vector3(1, 0, 0));
        player.Frame();
    }
    // Points laid at -4 .. 0, each at most 0.5 s old: the trail reaches back to about -3.
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_TRUE(Near(Pixel(PixelX(-1.5f), PixelY(0)), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(Pixel(PixelX(2), PixelY(0)), Color32(0, 0, 0, 255)));

    // A still object's trail shrinks to nothing; one that stops emitting lays no new points.
    for (int i = 0; i < 6; ++i)
        player.Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_TRUE(Near(Pixel(PixelX(-1.5f), PixelY(0)), Color32(0, 0, 0, 255)));
    trail->emitting = false;
    comet->GetTransform()->SetPosition(Vector3(3, 0, 0));
    player.Frame();
    player.Frame();
    player.Frame();
    player.Frame();
    player.Frame();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    player.Frame();
    comet->GetTransform()->SetPosition(Vector3(4, 0, 0));
    player.Frame();
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
