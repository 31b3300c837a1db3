// A traced territory drawn in a headless frame with shaders written for it: solid, dashed and
// blinking outlines near the ground, fills and a hole from above.
#include <gtest/gtest.h>

#include "pixel_fixture.h"
#include "territory/union_land3/v_union_land_line_mgr.h"

namespace Korvane::UnionLand3::Testing {
namespace {

using namespace Territory::Testing;

class RendererPixels : public TerritoryPixels {
protected:
    RendererPixels() {
        calc = UnionLandLineCalculate::CreateMgr("world");
        renderer = VUnionLandLineMgr::CreateMgr("world");
        SetPaths<VUnionLandLineMgr, UnionLineTypeEnum, EPlaceType>(*renderer);
        renderer->SetVisible(true);
    }
    ~RendererPixels() override {
        VUnionLandLineMgr::DeleteAllMgr();
        UnionLandLineCalculate::DeleteAllMgr();
        player.Frame();
    }

    void Report(int16_t unionID, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t createAt, bool source) {
        calc->AddTerritoryData(unionID, Tools::PosXYToIndex(x0, y0), source, createAt, x0, x1, y0, y1, x0, x1, y0, y1);
    }
    void DrawAll() {
        player.Frame();
        calc->ClearUpdateData();
        for (int i = 0; i < 10; ++i)
            player.Frame();
        ASSERT_FALSE(renderer->IsDrawing());
    }

    UnionLandLineCalculate* calc = nullptr;
    VUnionLandLineMgr* renderer = nullptr;
};

TEST_F(RendererPixels, OutlinesNearTheGroundAndFillsFromAbove) {
    const Color32 black(0, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
    calc->SetUnionColor(1, Color(0, 0, 1, 1));
    calc->SetUnionColor(2, Color(0, 1, 0, 1));
    Report(1, 10, 29, 10, 29, 5, true);   // effective: a solid outline cells 10 to 29
    Report(2, 50, 59, 10, 19, -1, true);  // planned: a dashed one
    // A ring of union 1 around a hole, open at its corner cell so that both are one loop.
    Report(1, 70, 74, 10, 10, 5, true);
    Report(1, 70, 70, 11, 14, 5, true);
    Report(1, 71, 73, 14, 14, 5, true);
    Report(1, 74, 74, 11, 13, 5, true);
    DrawAll();
    renderer->OnLodChange(0);

    Look(20, 20, 12);  // half a unit a pixel
    EXPECT_TRUE(Near(At(10.5f, 20), blue));
    EXPECT_TRUE(Near(At(29.5f, 20), blue));
    EXPECT_TRUE(Near(At(20, 20), black));  // the band is 1.5 wide, inside the loop
    EXPECT_TRUE(Near(At(8.5f, 20), black));

    Look(50.6f, 10.05f, 0.5f);  // 48 pixels a unit: the dashes are 3.6 pixels wide, 0.3 long
    EXPECT_TRUE(Near(At(50.15f, 10.04f), green));
    EXPECT_TRUE(Near(At(50.45f, 10.04f), black));
    EXPECT_TRUE(Near(At(50.75f, 10.04f), green));
    EXPECT_TRUE(Near(At(50.15f, 10.2f), black));

    renderer->OnLodChange(1);
    Look(72.5f, 12.5f, 4);
    EXPECT_TRUE(Near(At(70.5f, 12.5f), blue));
    EXPECT_TRUE(Near(At(72.5f, 12.5f), black));  // the hole
    EXPECT_TRUE(Near(At(74.5f, 14.5f), black));  // the open corner cell

    // A selected planned building blinks inside its dashed outline over a fill of its colour.
    Report(3, 50, 59, 30, 39, -1, false);
    calc->SetSelectTerritory(3, Tools::PosXYToIndex(50, 30), true);
    DrawAll();
    renderer->OnLodChange(0);
    Look(50.6f, 30.2f, 0.5f);
    // The corner moves 0.15 along its bisector, to (50.106, 30.106); the first dash runs 0.3 from it.
    const Color32 band = At(50.25f, 30.14f);
    EXPECT_GE(band.r, 126);  // its brightness swings between half and full
    EXPECT_EQ(band.g, 0);
    EXPECT_TRUE(Near(At(50.25f, 30.04f), Color32(128, 128, 128, 255)));  // a planned failure: grey
    EXPECT_TRUE(Near(At(51.4f, 30.6f), Color32(77, 0, 0, 255), 4));      // red at 0.3 over black
    EXPECT_TRUE(Near(At(50.55f, 30.14f), Color32(77, 0, 0, 255), 4));    // between two dashes
    EXPECT_TRUE(Near(At(50.2f, 29.8f), black));
}

}  // namespace
}  // namespace Korvane::UnionLand3::Testing
