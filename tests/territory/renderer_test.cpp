/*
 * Drives the drawing of traced union outlines and fills frame by frame and checks the views,
 * colours, materials, reference counts and log entries that result. Territories go to the
 * calculator, Run has it trace them, and the renderer takes up the loops during later player
 * frames, a few at a time. Views are looked up by a key made from layer, union and loop; layers
 * count from 1, while the calculator's lists count from 0. The last test handles a pooled outline
 * view on its own, without a calculator or manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "renderer_fixture.h"

namespace Korvane::UnionLand3::Testing {
namespace {

using Engine::Color;

// Gives the "world" renderer its materials and makes it visible, so that a test only has to add
// territories and call Draw, or Run when it wants to count frames itself.
class Renderer : public RendererFixture {
protected:
    Renderer() {
        for (const auto type : {UnionLineTypeEnum::Solid, UnionLineTypeEnum::Dotted, UnionLineTypeEnum::BlinkDotted}) {
            const std::string path = "territory/line" + Engine::EnumName(type);
            // The material is put into the resource manager before its path is set, so the
            // renderer finds it already loaded, for example under "territory/lineSolid".
            lineMaterials[type] = Hold(path);
            renderer->SetLineMatPath(type, path);
        }
        inside = Hold("territory/inside");
        outside = Hold("territory/outside");
        hole = Hold("territory/hole");
        renderer->SetPlaceMatPath(EPlaceType::Inside, "territory/inside");
        renderer->SetPlaceMatPath(EPlaceType::Outside, "territory/outside");
        // Outside gets no hole path; the test of material paths relies on that gap.
        renderer->SetPlaceHoleMatPath(EPlaceType::Inside, "territory/hole");
        // A hidden renderer leaves new line data untouched, so without this nothing would be
        // drawn.
        renderer->SetVisible(true);
    }

    /// Twenty effective squares of union 1, far enough apart to be twenty loops.
    void AddTwenty() {
        // Five columns and four rows, from (10, 10) to (50, 40).
        for (int i = 0; i < 20; ++i)
            Add({1, 10 + 10 * (i % 5), 10 + 10 * (i / 5), 5, 1, 1, true});
    }
    /// A ring of union 1 around the hole x, y 11 to 13, open at its corner cell (14, 14), so that
    /// the hole touches the outside at corner (14, 14) and both are traced as one loop.
    void AddRing() {
        // Each row is x0, x1, y0, y1. The four strips do not overlap, and together they leave out
        // the hole and cell (14, 14).
        const int32_t rects[4][4] = {{10, 14, 10, 10}, {10, 10, 11, 14}, {11, 13, 14, 14}, {14, 14, 11, 13}};
        for (const auto& r : rects) {
            calc->AddTerritoryData(1, Tools::PosXYToIndex(r[0], r[2]), true, 5, r[0], r[1], r[2], r[3], r[0], r[1],
                                   r[2], r[3]);
        }
    }
    /// Runs the calculation and the frames until the renderer has drawn it.
    void Draw() {
        Run();
        // The first frame runs whatever IsDrawing says, since a frame is what takes up the new
        // data. The limit of 20 turns a drawing that never ends into a failed assertion instead of
        // a hang; that assertion leaves only Draw, not the calling test.
        for (int i = 0; i < 20 && (i == 0 || renderer->IsDrawing()); ++i)
            player.Frame();
        ASSERT_FALSE(renderer->IsDrawing());
    }

    std::map<UnionLineTypeEnum, std::shared_ptr<Engine::Material>> lineMaterials;
    std::shared_ptr<Engine::Material> inside, outside, hole;
};

TEST_F(Renderer, BuildsSevenThenSixLoopsAFrame) {
    AddTwenty();
    // Run rather than Draw, because Draw would use up the frames counted here.
    Run();
    std::vector<size_t> built;
    for (int frame = 0; frame < 4; ++frame) {
        player.Frame();
        built.push_back(LinesOf(1));
    }
    // Running totals: 7, then 7 + 6 = 13, then 19, and the one loop left over in the fourth frame.
    EXPECT_EQ(built, (std::vector<size_t>{7, 13, 19, 20}));
    EXPECT_FALSE(renderer->IsDrawing());
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Renderer, ViewsTakeCopiesSoALoopThroughACornerTwiceStaysWholeAndIsNotRebuilt) {
    AddRing();
    Draw();
    // The hole and the outside touch at a corner, so the trace yields one loop, not two.
    ASSERT_EQ(Lines(0).at(1).size(), 1u);
    const CornerLoop& traced = Lines(0).at(1).at(0);
    const std::string key = VUnionLandLineMgr::Drawer::LoopKey(1, 1, traced);
    const VUnionLandLodLine* view = Line(key);
    ASSERT_NE(view, nullptr);
    // For the fill, that single loop is separated into an outer polygon and a hole. The next check
    // asks for exactly one hole, in either order.
    ASSERT_EQ(view->GetPlace()->Children().size(), 2u);
    EXPECT_NE(view->GetPlace()->Children()[0]->IsHole(), view->GetPlace()->Children()[1]->IsHole());
    // Separating the fill must leave both stored loops as traced. If either had been altered, the
    // comparison on the next refresh would no longer match and the view would be rebuilt.
    EXPECT_EQ(Drawer().m_successDrawnLines.at(key), traced);
    EXPECT_EQ(Drawer().m_allLineInfo.at(0).at(1).at(0), traced);
    // Plain pointers kept for identity: if the refresh below built new views, these would differ.
    const auto* outline = view->GetLine();
    const auto* fill = view->GetPlace()->Children()[0].get();
    EXPECT_EQ(outline->_corners.size(), traced.size());

    // A single frame uses up the flag, and a loop that is already drawn needs no further frames.
    renderer->ForceRefresh = true;
    player.Frame();
    EXPECT_FALSE(renderer->ForceRefresh);
    EXPECT_FALSE(renderer->IsDrawing());
    ASSERT_EQ(Line(key), view);
    EXPECT_EQ(view->GetLine(), outline);
    EXPECT_EQ(view->GetPlace()->Children()[0].get(), fill);

    // The hole keeps its mask colour and material through a colour change.
    calc->SetUnionColor(1, Color(0, 1, 0, 1));
    player.Frame();
    for (const auto& child : view->GetPlace()->Children()) {
        EXPECT_EQ(child->PropertyBlock().GetColor("_Color"), child->IsHole() ? Color(0, 0, 0, 0) : Color(0, 1, 0, 1));
        EXPECT_EQ(child->GetRenderer()->sharedMaterial(), child->IsHole() ? hole : inside);
    }
}

TEST_F(Renderer, AColourChangeRecoloursWithoutRebuilding) {
    Add({1, 10, 10, 5, 1, 1, true});
    Draw();
    const std::string key = VUnionLandLineMgr::Drawer::LoopKey(1, 1, Lines(0).at(1).at(0));
    const VUnionLandLodLine* view = Line(key);
    ASSERT_NE(view, nullptr);
    // Holding both the mesh and a copy of its vertices tells a replaced mesh from one rewritten in
    // place.
    const auto mesh = view->GetLine()->GetMesh();
    const auto vertices = mesh->vertices();
    EXPECT_EQ(view->GetLine()->PropertyBlock().GetColor("_Color"), Color(1, 0, 0, 1));  // no colour: red

    calc->SetUnionColor(1, Color(0, 0, 1, 1));
    // Read before the frame, which takes up pending data. A colour change has to travel by
    // hasColorUpdate alone; reported as new line data, it would start a redraw.
    const bool newData = calc->HasNewLineData();
    player.Frame();
    EXPECT_FALSE(newData);
    EXPECT_FALSE(calc->hasColorUpdate);
    EXPECT_EQ(Line(key), view);
    EXPECT_EQ(view->GetLine()->GetMesh(), mesh);
    EXPECT_EQ(mesh->vertices(), vertices);
    EXPECT_EQ(view->GetLine()->PropertyBlock().GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_EQ(view->GetPlace()->Children()[0]->PropertyBlock().GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_EQ(view->GetLine()->GetRenderer()->sharedMaterial(), lineMaterials[UnionLineTypeEnum::Solid]);
}

TEST_F(Renderer, EachLayerHasItsColourAndMaterial) {
    calc->SetUnionColor(1, Color(0, 0, 1, 1));
    calc->SetUnionColor(2, Color(1, 1, 0, 1));
    Add({1, 10, 10, 5, 1, 1, true});     // effective
    Add({2, 100, 100, 5, 1, 1, false});  // failed: far from any source
    Add({1, 50, 50, -1, 2, 1, true});    // planned
    // Selecting the planned territory adds layer 7, a blinking outline with a translucent fill,
    // while its dashed outline stays on layer 3.
    calc->SetSelectTerritory(1, Tools::PosXYToIndex(50, 50), true);
    calc->ShowUnionBuildRect(1);
    Draw();
    struct Case {
        int32_t layer, unionID;
        bool area;
        Color color;
        std::shared_ptr<Engine::Material> material;
    };
    // Layer 2 is grey although union 2 is yellow, so a failed territory loses its union's colour.
    // Layer 6 is an area with a fixed green. Layer 7 appears twice because one key finds both an
    // outline view and a separate area view.
    const Case cases[] = {
        {1, 1, false, Color(0, 0, 1, 1), lineMaterials[UnionLineTypeEnum::Solid]},
        {2, 2, false, Color(0.5f, 0.5f, 0.5f, 1), lineMaterials[UnionLineTypeEnum::Solid]},
        {3, 1, false, Color(0, 0, 1, 1), lineMaterials[UnionLineTypeEnum::Dotted]},
        {6, 1, true, Color(0.1614009f, 0.8773585f, 0.1614009f, 0.1647059f), outside},
        {7, 1, false, Color(0, 0, 1, 1), lineMaterials[UnionLineTypeEnum::BlinkDotted]},
        {7, 1, true, Color(0, 0, 1, 0.3f), inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << (c.area ? " area" : " line"));
        // Layer 1 is entry 0 of the calculator's lists.
        const auto& loops = Lines(static_cast<size_t>(c.layer - 1));
        ASSERT_TRUE(loops.contains(c.unionID));
        const std::string key = VUnionLandLineMgr::Drawer::LoopKey(c.layer, c.unionID, loops.at(c.unionID).at(0));
        const VUnionLandPlace* fill = nullptr;
        if (c.area) {
            ASSERT_NE(Area(key), nullptr);
            fill = Area(key)->Children().at(0).get();
        } else {
            ASSERT_NE(Line(key), nullptr);
            const auto* outline = Line(key)->GetLine();
            EXPECT_TRUE(Territory::SameColor(outline->PropertyBlock().GetColor("_Color"), c.color));
            EXPECT_EQ(outline->GetRenderer()->sharedMaterial(), c.material);
            // An outline view carries a fill of its own, so the check that the fill is no hole
            // applies to both kinds of case.
            fill = Line(key)->GetPlace()->Children().at(0).get();
        }
        if (c.area) {
            EXPECT_TRUE(Territory::SameColor(fill->PropertyBlock().GetColor("_Color"), c.color));
            EXPECT_EQ(fill->GetRenderer()->sharedMaterial(), c.material);
        }
        EXPECT_FALSE(fill->IsHole());
    }
}

TEST_F(Renderer, LodSwitchesOutlinesAndFills) {
    Add({1, 10, 10, 5, 1, 1, true});
    Draw();
    const VUnionLandLodLine* view = Line(VUnionLandLineMgr::Drawer::LoopKey(1, 1, Lines(0).at(1).at(0)));
    ASSERT_NE(view, nullptr);
    // The pair is outline first, then fill. It reads each object's own switch, so the state of its
    // parents plays no part.
    const auto shown = [&] {
        return std::pair(view->GetLine()->GetObj()->ActiveSelf(), view->GetPlace()->GetObj()->ActiveSelf());
    };
    EXPECT_EQ(shown(), std::pair(true, true));  // before a first LOD, both
    renderer->OnLodChange(0);
    EXPECT_EQ(shown(), std::pair(true, false));
    renderer->OnLodChange(1);
    EXPECT_EQ(shown(), std::pair(false, true));
    // Switched off by hand as a marker: if the repeated LOD were applied again, the fill would
    // come back and the pair would be (false, true).
    view->GetPlace()->GetObj()->SetActive(false);
    renderer->OnLodChange(1);  // the same LOD again does nothing
    EXPECT_EQ(shown(), std::pair(false, false));
}

TEST_F(Renderer, HiddenRenderersWaitAndGoneLoopsAreReleased) {
    Add({1, 10, 10, 5, 1, 1, true});
    Add({1, 40, 10, 5, 1, 1, true});
    Draw();
    EXPECT_EQ(LinesOf(1), 2u);

    renderer->SetVisible(false);
    // Checked through the hierarchy, since hiding need not switch off each view's own object.
    EXPECT_FALSE(Drawer().m_unionLandLines.begin()->second->GetLine()->GetObj()->ActiveInHierarchy());
    Remove(1, 40, 10);
    Run();
    player.Frame();
    EXPECT_TRUE(calc->HasNewLineData());  // left for later
    EXPECT_EQ(LinesOf(1), 2u);

    // The pool is shared by the whole process and may hold views from earlier tests, so only the
    // difference is compared.
    const size_t pooled = ObjectPool<VUnionLandLodLine>::Instance().Count();
    renderer->SetVisible(true);
    player.Frame();
    EXPECT_FALSE(calc->HasNewLineData());
    // One visible frame takes up the waiting data, drops the removed loop from the views and the
    // record of drawn loops, and returns its view to the pool.
    EXPECT_EQ(LinesOf(1), 1u);
    EXPECT_EQ(Drawer().m_successDrawnLines.size(), 1u);
    EXPECT_EQ(ObjectPool<VUnionLandLodLine>::Instance().Count(), pooled + 1);
}

TEST_F(Renderer, MaterialPathsHoldOneReferenceEach) {
    // The held material starts with no references, so this one comes from the fixture's
    // SetPlaceMatPath.
    EXPECT_EQ(References("territory/inside"), 1u);
    renderer->SetPlaceMatPath(EPlaceType::Inside, "territory/inside");  // again: nothing more
    EXPECT_EQ(References("territory/inside"), 1u);

    auto other = Hold("territory/other");
    // Changing the path gives back the reference on the old material and takes one on the new.
    renderer->SetPlaceMatPath(EPlaceType::Inside, "territory/other");
    EXPECT_EQ(References("territory/inside"), 0u);
    EXPECT_EQ(References("territory/other"), 1u);
    EXPECT_EQ(renderer->GetPlaceMaterial(EPlaceType::Inside), other);
    EXPECT_EQ(renderer->GetPlaceMatPath(EPlaceType::Inside), "territory/other");

    // An unset path yields an empty string, and an unset material a null pointer; each lookup also
    // logs an error.
    EXPECT_EQ(renderer->GetPlaceHoleMatPath(EPlaceType::Outside), "");
    EXPECT_TRUE(log.Has({"找不到placeType==Outside的领土线材质球路径配置"}));
    EXPECT_EQ(renderer->GetPlaceHoleMaterial(EPlaceType::Outside), nullptr);
    EXPECT_TRUE(log.Has({"找不到placeType==Outside的领土hole面材质球"}));
    EXPECT_EQ(renderer->GetLineMaterial(UnionLineTypeEnum::None), nullptr);
    EXPECT_TRUE(log.Has({"找不到lineType==None的领土线材质球"}));

    // Deleting the manager gives back its references. The fixture's renderer pointer must not be
    // used after this.
    VUnionLandLineMgr::DeleteMgr("world");
    for (const char* path : {"territory/other", "territory/outside", "territory/hole", "territory/lineSolid"})
        EXPECT_EQ(References(path), 0u) << path;
}

TEST_F(Renderer, WithoutACalculatorItLogsOnceAndDrawsNothing) {
    auto* lone = VUnionLandLineMgr::CreateMgr("nowhere");
    lone->SetVisible(true);
    lone->ForceRefresh = true;
    // Two frames, because one could not show whether the error is repeated.
    player.Frame();
    player.Frame();
    EXPECT_EQ(std::count_if(log.errors.begin(), log.errors.end(),
                            [](const std::string& e) { return e.find("nowhere") != std::string::npos; }),
              1);
    EXPECT_FALSE(lone->IsDrawing());
    EXPECT_TRUE(lone->GetDrawer().m_unionLandLines.empty());
}

TEST(OutlineView, UnknownTypesKeepThePreviousGeometryAndColoursLeaveTheMesh) {
    Engine::Testing::ErrorLog log;
    KVDebug::KVLog::Init();
    Engine::Player player{Engine::PlayerOptions{true}};
    // Comes from the shared pool and is handed back by the move at the end, before logging is shut
    // down.
    auto line = ObjectPool<VUnionLandLine>::Instance().GetOne();
    const std::vector<int32_t> square{Tools::PosXYToIndex(0, 0), Tools::PosXYToIndex(1, 0), Tools::PosXYToIndex(1, 1),
                                      Tools::PosXYToIndex(0, 1)};
    line->OnEnableByPosIndex(square, Color(1, 0, 0, 1), UnionLineTypeEnum::Solid, 1.5f);
    EXPECT_EQ(line->GetMesh()->vertexCount(), 8);
    EXPECT_TRUE(line->GetObj()->ActiveSelf());

    // The unknown type is logged, and the solid ring's 8 vertices, two for each of four corners,
    // stay.
    line->UpdateLineType(UnionLineTypeEnum::None);
    EXPECT_TRUE(log.Has({"未知类型的领土线,请传入UnionLineTypeEnum类型,  type==None"}));
    EXPECT_EQ(line->GetMesh()->vertexCount(), 8);

    const auto vertices = line->GetMesh()->vertices();
    line->UpdateLineType(UnionLineTypeEnum::Dotted);
    EXPECT_EQ(line->GetMesh()->vertexCount(), 16);
    // A change of 0.005 is too small to act on, so the stored width stays exactly 1.5.
    line->UpdateWidth(1.505f);
    EXPECT_EQ(line->_width, 1.5f);
    const auto triangles = line->GetMesh()->triangles();
    line->UpdateWidth(2.0f);
    EXPECT_EQ(line->GetMesh()->triangles(), triangles);
    // At width 1.5 the inner side of the first dash quad lies at z = 1.5 / 20 = 0.075; another
    // value shows that the vertices moved while the indices stayed.
    EXPECT_NE(line->GetMesh()->vertices()[1].z, 0.075f);
    line->UpdateColor(Color(0, 1, 0, 1));
    EXPECT_EQ(line->GetMesh()->triangles(), triangles);
    EXPECT_EQ(line->PropertyBlock().GetColor("_Color"), Color(0, 1, 0, 1));
    ObjectPool<VUnionLandLine>::Instance().Release(std::move(line));
    KVDebug::KVLog::DeInit();
}

}  // namespace
}  // namespace Korvane::UnionLand3::Testing
