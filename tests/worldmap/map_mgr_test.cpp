/*
 * Runs the whole map on packed content: swipes and zooms move the camera, and the tests look at
 * the decorations, view blocks and ground that result. Each test writes its source, calls Pack and
 * then opens the map with Init, in that order, since the map is read from the installed package.
 * Frames carry touches to the camera and then update the map, which queues decoration work when
 * the view changes; Settle runs frames until that queue and its loads are done. The fixture closes
 * the map afterwards and resets the server id.
 */
#include <cmath>

#include "map_fixture.h"
#include "worldmap/ground_mgr.h"
#include "worldmap/map_lod_mgr.h"
#include "worldmap/view_blocks.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;
using C = MapCoordHelper;

class WorldMap : public MapContent {
protected:
    static MapMgr& Map() { return *MapMgr::Instance(); }
    static DecorateMgr& Decorations() { return *DecorateMgr::Instance(); }
    /// Whether the decoration starting at the cell exists with its instance in place.
    static bool Shown(int32_t x, int32_t y) {
        // The key includes the current server id, so after SetServerID the same cell stands for a
        // different decoration.
        const auto wrapper = Decorations().GetDecorate({x, y, C::serverID});
        // A wrapper can exist before its prefab has loaded, hence the check of the real object as
        // well.
        return wrapper && wrapper->GetRealGameObject() && wrapper->GetRoot()->ActiveInHierarchy();
    }
};

TEST_F(WorldMap, UpdateDoesNothingWhileTheMapIsClosed) {
    PutSource(Catalogue(), {{100, 100, 1}});
    Pack();
    Map().Update();
    EXPECT_FALSE(Map().GetMapCamera());
    Map().Init();
    ASSERT_TRUE(Map().GetMapCamera());
    EXPECT_EQ(Map().GetRoot()->Name(), "BigMapRoot");
    EXPECT_EQ(MapLodMgr::Instance()->GetCurLod(), 0);
    Map().DeInit();
    EXPECT_FALSE(Map().GetMapCamera());
    EXPECT_FALSE(CameraMoveMgr::GetCameraAction(CameraMoveMgr::CameraActionEnum::DragCamera));
    // The pump goes on calling MapMgr::Update after the close, so these frames would show any
    // streaming that survived it.
    Frames(3);
    EXPECT_EQ(Decorations().DecorationCount(), 0);
    EXPECT_EQ(MapLodMgr::Instance()->GetCurLod(), -1);
    EXPECT_FALSE(Engine::SceneObject::Find("BigMapRoot"));
    EXPECT_FALSE(Engine::SceneObject::Find("MapDecorateRoot"));
}

TEST_F(WorldMap, ADragThroughTheWholeRoadBringsTheDecorationsOfWhereTheCameraGoes) {
    // The camera looks at (100, 0, 100); decorations there and 30 units to the west.
    PutSource(Catalogue(), {{100, 100, 1}, {101, 99, 2}, {70, 100, 1}, {10, 100, 3}});
    Pack();
    Map().Init();
    ASSERT_TRUE(GroundMgr::Instance()->GetCurGroundWrapper());
    Frames(2);
    EXPECT_EQ(Decorations().PendingTaskCount(), 0) << "nothing streams before the first view change";
    // A drag to the right moves the view to the west: 30 pixels a world unit across a 300-pixel
    // view of size 5 ... here size 3, so 50 pixels a unit.
    for (int i = 0; i < 6; ++i)
        Swipe({50, 150}, {350, 150}, 10);
    ASSERT_TRUE(Settle());
    const Vector3 centre = Centre();
    EXPECT_LT(centre.x, 80) << "the camera went west";
    EXPECT_NEAR(centre.z, 100, 0.01f);
    EXPECT_TRUE(Shown(70, 100));
    EXPECT_FALSE(Decorations().GetDecorate({100, 100, 0})) << "the start has left the view's blocks";
    EXPECT_FALSE(Decorations().GetDecorate({10, 100, 0}));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // The view's blocks are those under its ground rectangle grown by five units.
    float cx = 0, cz = 0, width = 0, height = 0;
    CameraMoveMgr::GetCameraArea(cx, cz, width, height);
    int32_t bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    C::PosXY2BlockXY(static_cast<int32_t>(cx - width / 2 - 5), static_cast<int32_t>(cz - height / 2 - 5), bx0, by0);
    C::PosXY2BlockXY(static_cast<int32_t>(cx + width / 2 + 5), static_cast<int32_t>(cz + height / 2 + 5), bx1, by1);
    // Both corner blocks count, hence the + 1: blocks 3 to 6 along an axis are four.
    EXPECT_EQ(VMapBlockMgr::Instance()->ActiveBlockCount(), (bx1 - bx0 + 1) * (by1 - by0 + 1));
}

TEST_F(WorldMap, AFarZoomClearsTheDecorationsAndSwapsTheGround) {
    PutSource(Catalogue(), {{100, 100, 1}});
    Pack();
    Map().Init();
    // 40 pixels at 50 a unit is a drag of 0.8 units: enough to change the view and start
    // streaming, while (100, 100) stays in it.
    Swipe({200, 150}, {240, 150}, 4);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Decorations().DecorationCount(), 1);
    CameraMoveMgr::ZoomCameraToTarget(8, 0.2f, nullptr);
    // 0.2 s is six frames at 30 a second; ten leave a margin.
    Frames(10);
    EXPECT_EQ(MapLodMgr::Instance()->GetCurLod(), 1);
    EXPECT_EQ(Decorations().DecorationCount(), 0);
    EXPECT_EQ(GroundMgr::Instance()->GetCurGroundWrapper()->GetAssetPath(),
              "DynamicRes/Map/Static/Ground/Prefab/WorldGroundLod1");
    CameraMoveMgr::ZoomCameraToTarget(3, 0.2f, nullptr);
    // The comma runs the zoom's frames first; Settle alone could return true at once, with the
    // queue still empty.
    ASSERT_TRUE((Frames(10), Settle()));
    EXPECT_EQ(Decorations().DecorationCount(), 1) << "back at level 0, the view streams again";
}

TEST_F(WorldMap, PickingAndLookupsAnswerFromTheGroundAndTheStaticData) {
    PutSource(Catalogue(), {{10, 20, 3}, {50, 50, 1}});
    Pack();
    Map().Init();
    // A camera straight down at (100, 50): its screen centre is that ground point.
    Engine::Transform* camera = Map().GetMapCamera()->GetTransform();
    // Set straight on the transform, past CameraMoveMgr, so that the picked point follows from
    // this pose alone.
    camera->SetPosition({100, 10, 50});
    camera->SetEulerAngles({90, 0, 0});
    float x = 0, y = 0, z = 0;
    Map().ScreenPosXY2WorldPosXYZ(kWidth / 2.0f, kHeight / 2.0f, x, y, z);
    EXPECT_NEAR(x, 100, 1e-3f);
    EXPECT_NEAR(y, 0, 1e-3f);
    EXPECT_NEAR(z, 50, 1e-3f);

    // The hill starts at (10, 20) and measures 2 x 3, so each cell with x 10 to 11 and y 20 to 22
    // must lead back to that origin.
    for (int32_t cx = 10; cx <= 11; ++cx) {
        for (int32_t cy = 20; cy <= 22; ++cy) {
            bool obstacle = false;
            int32_t ox = 0, oy = 0, sx = 0, sy = 0;
            Map().GetDecorationInfo(cx, cy, obstacle, ox, oy, sx, sy);
            EXPECT_EQ(std::make_tuple(obstacle, ox, oy, sx, sy), std::make_tuple(true, 10, 20, 2, 3))
                << cx << "," << cy;
        }
    }
    // Preset to values the answer must not have, so a lookup that wrote nothing would fail.
    bool obstacle = true;
    int32_t ox = 0, oy = 0, sx = 9, sy = 9;
    Map().GetDecorationInfo(12, 20, obstacle, ox, oy, sx, sy);
    EXPECT_EQ(std::make_tuple(obstacle, ox, oy, sx, sy), std::make_tuple(false, -1, -1, 0, 0));
    // A tree is no obstacle, yet it still reports its origin and size, unlike an empty cell.
    Map().GetDecorationInfo(50, 50, obstacle, ox, oy, sx, sy);
    EXPECT_EQ(std::make_tuple(obstacle, ox, oy, sx, sy), std::make_tuple(false, 50, 50, 1, 1));
}

TEST_F(WorldMap, ANewServerIdReplacesTheDecorationsInViewAtTheNextMove) {
    PutSource(Catalogue(), {{100, 100, 1}});
    Pack();
    Map().Init();
    Swipe({200, 150}, {240, 150}, 4);
    ASSERT_TRUE(Settle());
    // A camera still coasting would count as a view move and bring the new id in too early for the
    // check below.
    Frames(80);  // the coast ends
    const auto before = Decorations().GetDecorate({100, 100, 0});
    ASSERT_TRUE(before);
    Map().SetServerID(7);
    EXPECT_EQ(C::serverID, 7);
    Frames(2);
    EXPECT_EQ(Decorations().GetDecorate({100, 100, 0}), before) << "nothing changes before the view moves";
    Swipe({200, 150}, {240, 150}, 4);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Decorations().GetDecorate({100, 100, 0}));
    EXPECT_TRUE(Decorations().GetDecorate({100, 100, 7}));
    EXPECT_TRUE(VMapBlockMgr::Instance()->IsActive({5, 5, 7}));
    EXPECT_FALSE(VMapBlockMgr::Instance()->IsActive({5, 5, 0}));
}

TEST_F(WorldMap, ARootWithoutItsCameraStopsEarly) {
    PutSource(Catalogue(), {});
    // Replaces the root that PutSource wrote, so it has to come after that call and before Pack.
    folder.Put("source/BundleResources/Map/Static/BigMapRoot.prefab", R"({"name": "BigMapRoot"})");
    Pack();
    Map().Init();
    EXPECT_FALSE(Map().GetMapCamera());
    EXPECT_TRUE(log.Has({"MapCamera"}));
    EXPECT_FALSE(Engine::SceneObject::Find("MapDecorateRoot"));
    Map().Update();
}

}  // namespace
}  // namespace Korvane::Testing
