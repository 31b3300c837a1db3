// The second generation's territory drawn in a headless frame with shaders written for it: each
// view colours its own copy of its material.
#include <gtest/gtest.h>

#include "pixel_fixture.h"
#include "territory/union_land2/v_union_land_line_mgr.h"

namespace Korvane::UnionLand2 {
namespace {

using namespace Territory::Testing;

class SecondGenerationPixels : public TerritoryPixels {
protected:
    SecondGenerationPixels() {
        calc = UnionLandLineCalculate::Instance();
        VUnionLandLineMgr::CreateMgr("land2");
        renderer = VUnionLandLineMgr::Instance();
        SetPaths<VUnionLandLineMgr, UnionLineTypeEnum, EPlaceType>(*renderer);
        renderer->SetVisible(true);
    }
    ~SecondGenerationPixels() override {
        VUnionLandLineMgr::DeleteMgr();
        Engine::Destroy(UnionLandLineCalculate::InsObj().Get());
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

TEST_F(SecondGenerationPixels, SolidGreyDottedAndBlinkingOutlinesFillsAndAHole) {
    const Color32 black(0, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), grey(128, 128, 128, 255);
    calc->SetUnionColor(1, Color(0, 0, 1, 1));
    calc->SetUnionColor(2, Color(0, 1, 0, 1));
    calc->SetUnionColor(4, Color(0, 1, 0, 1));
    Report(1, 10, 29, 10, 29, 5, true);   // effective: a solid outline, cells 10 to 29
    Report(2, 50, 59, 10, 19, -1, true);  // planned: a dashed one
    Report(4, 90, 99, 10, 19, 5, false);  // built but connected to nothing: a grey one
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

    Look(95, 15, 12);
    EXPECT_TRUE(Near(At(90.5f, 15), grey));
    EXPECT_TRUE(Near(At(95, 15), black));

    Look(50.6f, 10.05f, 0.5f);  // 48 pixels a unit: the dashes are 3.6 pixels wide, 0.3 long
    EXPECT_TRUE(Near(At(50.15f, 10.04f), green));
    EXPECT_TRUE(Near(At(50.45f, 10.04f), black));
    EXPECT_TRUE(Near(At(50.75f, 10.04f), green));

    renderer->OnLodChange(1);
    Look(72.5f, 12.5f, 4);
    EXPECT_TRUE(Near(At(70.5f, 12.5f), blue));
    EXPECT_TRUE(Near(At(72.5f, 12.5f), black));  // the hole
    EXPECT_TRUE(Near(At(74.5f, 14.5f), black));  // the open corner cell
    Look(20, 20, 12);
    EXPECT_TRUE(Near(At(20, 20), blue)) << "from above the outline gives way to its fill";

    // A selected planned building blinks inside its dashed outline over a fill of its colour.
    Report(3, 50, 59, 30, 39, -1, false);
    calc->SetSelectTerritory(3, Tools::PosXYToIndex(50, 30), true);
    DrawAll();
    renderer->OnLodChange(0);
    Look(50.6f, 30.2f, 0.5f);
    const Color32 band = At(50.25f, 30.14f);
    EXPECT_GE(band.r, 126);  // its brightness swings between half and full
    EXPECT_EQ(band.g, 0);
    EXPECT_TRUE(Near(At(50.25f, 30.04f), grey));                     // a planned failure: grey
    EXPECT_TRUE(Near(At(51.4f, 30.6f), Color32(77, 0, 0, 255), 4));  // red at 0.3 over black
    EXPECT_TRUE(Near(At(50.2f, 29.8f), black));

    // A colour change reaches the views' own copies without a rebuild.
    calc->SetUnionColor(1, Color(1, 1, 0, 1));
    player.Frame();
    player.Frame();
    Look(20, 20, 12);
    EXPECT_TRUE(Near(At(10.5f, 20), Color32(255, 255, 0, 255)));
}

}  // namespace
}  // namespace Korvane::UnionLand2
