/*
 * Checks the components that move, limit, sort and stack the city's cameras, by feeding finger
 * events in pixels and reading back world positions. Down, Move and Up each queue one event and
 * run one frame, so an expectation on the next line already sees that frame's result. Depth and
 * camera stack changes are checked straight after the call, while the area limit is given a frame
 * before each check. The last test drives several of the same components from Lua.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/rect_transform.h"
#include "input/city/camera_area_limit.h"
#include "input/city/camera_move_base.h"
#include "input/city/camera_stack_manager.h"
#include "input/city/camera_track_move.h"
#include "input/city/depth_for_camera.h"
#include "input_fixture.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The city camera: orthographic, size 5, at height 10 looking straight down, so that 30 pixels
/// are one unit and screen right is world +x, screen up world +z.
class CityCameras : public InputRoad {
protected:
    // The 90 degree pitch turns the view straight down. Size 5 is half the view's height, so 300
    // pixels cover 10 units. The object's name matters too: the script test looks the camera up by
    // it.
    Engine::SceneObject* CityCamera() {
        Engine::SceneObject* object = Engine::SceneObject::Create("city camera");
        object->GetTransform()->SetPosition(Vector3(0, 10, 0));
        object->GetTransform()->SetEulerAngles(Vector3(90, 0, 0));
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        return object;
    }
    static Vector3 At(Engine::SceneObject* object) { return object->GetTransform()->Position(); }
    /// A square of the ground, clockwise seen from above.
    static std::vector<Vector3> Square(float x, float z, float half) {
        // Corner 0 has the lowest x and z, which the footprint test relies on: Square(5.75, 0,
        // 0.75) starts at x = 5.
        return {Vector3(x - half, 0, z - half), Vector3(x - half, 0, z + half), Vector3(x + half, 0, z + half),
                Vector3(x + half, 0, z - half)};
    }
};

// Takes one camera through a drag, a pause, an interruption by a second finger and a refused
// touch. Its position carries over between these phases, so x = -2 stays the expected value after
// the first drag.
TEST_F(CityCameras, TheDirectMoverDragsAgainstTheFingerOnlyOnMovedFramesOfAValidTouch) {
    Engine::SceneObject* camera = CityCamera();
    auto* mover = camera->AddComponent<City::CameraDirectMove>();
    Down(0, 200, 150);
    Move(0, 260, 150);
    EXPECT_NEAR(At(camera).x, -2, 1e-3);  // 60 pixels right: the camera goes 2 units left
    Frames(3);                            // stationary frames
    EXPECT_NEAR(At(camera).x, -2, 1e-3);
    // A second finger and back to one: a new start, not a jump.
    Down(1, 100, 100);
    Up(1, 100, 100);
    // The finger lands 60 pixels left of its last place, yet the camera must stay: after the
    // interruption the first moved frame only sets a new starting point.
    Move(0, 200, 150);
    EXPECT_NEAR(At(camera).x, -2, 1e-3);
    // 30 pixels down from that new start move the camera 1 unit the other way, towards +z.
    Move(0, 200, 120);
    EXPECT_NEAR(At(camera).z, 1, 1e-3);
    Up(0, 200, 120);

    std::vector<int32_t> asked;
    // Returning true marks the touch as invalid, so the mover ignores it. The single 0 expected in
    // `asked` shows that the handler is consulted once for the whole swipe, not on each of its
    // frames.
    mover->touchInvalidHandler = City::CameraMoveBase::TouchInvalidHandler::From([&](int32_t index, Vector2) {
        asked.push_back(index);
        return true;
    });
    const Vector3 before = At(camera);
    Swipe(Vector2(200, 150), Vector2(380, 20), 5);
    EXPECT_EQ(At(camera), before);
    EXPECT_EQ(asked, std::vector<int32_t>{0});
}

// The limit reports through onCameraLimited on frames without a correction as well, so the number
// of recorded shifts equals the number of frames run with a valid polygon.
TEST_F(CityCameras, TheAreaLimitKeepsTheScreenInsideItsPolygonAndAnnouncesEveryShift) {
    Engine::Testing::ErrorLog log;
    Engine::SceneObject* camera = CityCamera();
    auto* limit = camera->AddComponent<City::CameraAreaLimit>();
    std::vector<Vector3> shifts;
    limit->onCameraLimited.Add(Engine::Delegate<void(Vector3)>::From([&](Vector3 shift) { shifts.push_back(shift); }));
    // This area reaches 50 units each way, far beyond the view's half extents of 6.67 by 5, so
    // both frames must report a zero shift and leave the camera alone.
    limit->SetPoints(Square(0, 0, 50));
    Frames(2);
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_EQ(shifts[0], Vector3());
    EXPECT_EQ(At(camera), Vector3(0, 10, 0));

    // The view is 13.3 by 10 units; the area's right edge at x = 20 leaves room only to x = 13.3.
    limit->SetPoints({Vector3(-20, 0, -20), Vector3(-20, 0, 20), Vector3(20, 0, 20), Vector3(20, 0, -20)});
    // At x = 18 the view's right edge lies at 18 + 6.67 = 24.67, which is 4.67 units past the
    // area's edge at 20.
    camera->GetTransform()->SetPosition(Vector3(18, 10, 0));
    Frames(1);
    EXPECT_NEAR(At(camera).x, 20 - 200.0f / 30, 1e-2);
    // The shift is announced in pixels, not units, and is negative for a move to the left: 4.67
    // units * 30 = 140, so about -140.
    EXPECT_NEAR(shifts.back().x, -(18 - (20 - 200.0f / 30)) * 30, 0.5);
    // The camera now fits, so the next frame must report no further shift; a repeated one would
    // mean that the correction does not settle.
    Frames(1);
    EXPECT_NEAR(shifts.back().x, 0, 1e-2);

    // An empty polygon and one of two points are reported with different messages, each looked for
    // after a frame has run.
    limit->SetPoints({});
    Frames(1);
    EXPECT_TRUE(log.Has({"no polygon"}));
    limit->SetPoints({Vector3(), Vector3(1, 0, 0)});
    Frames(1);
    EXPECT_TRUE(log.Has({"three points"}));
}

TEST_F(CityCameras, ADraggedFootprintScrollsTheCameraOnlyWhenPushedFurtherOutThanItStarted) {
    Engine::SceneObject* camera = CityCamera();
    auto* track = camera->AddComponent<City::CameraTrackMove>();
    // Without insets the track area is the whole screen, 400 pixels wide.
    EXPECT_EQ(track->baseTrackArea.xMax(), 400);
    // The first component goes away before the touches below, so that only the second one answers
    // them.
    Engine::DestroyImmediate(track);
    // A component made with its insets, as a scene would make it: 10% of the width at the sides,
    // of the height at the top and bottom.
    Engine::SceneObject* second = CityCamera();
    // The object stays inactive while the insets are filled in, because the track area is worked
    // out from them when the component wakes up.
    second->SetActive(false);
    track = second->AddComponent<City::CameraTrackMove>();
    for (auto* side :
         {&track->baseOffset.Left, &track->baseOffset.Right, &track->baseOffset.Top, &track->baseOffset.Bottom}) {
        side->Percent = true;
        side->SetValue(0.1f);
    }
    track->addByDistance = Vector2(1, 1);
    // Both axes get a base speed, so the zero moveSpeed.y expected at the end comes from the
    // footprint's place and not from an unset value.
    track->basicTrackSpeed = Vector2(30, 30);
    camera = second;
    camera->SetActive(true);
    // 10% of 400 is 40 and 10% of 300 is 30, which leaves x from 40 to 360 and y from 30 to 270.
    EXPECT_EQ(track->baseTrackArea, Engine::Rect::MinMaxRect(40, 30, 360, 270));

    // A footprint already across the right inset: x 5 to 6.5 is 350 to 395 pixels.
    std::vector<Vector3> footprint = Square(5.75f, 0, 0.75f);
    track->SetTrackingTarget(footprint, Square(0, 0, 100));
    Down(0, 350, 150);
    Move(0, 345, 150);  // inward: no scroll
    EXPECT_NEAR(At(camera).x, 0, 1e-4);
    // The footprint follows the finger even when the camera does not: 5 pixels left take corner 0
    // from x = 5 to about 4.83.
    EXPECT_NEAR(track->trackingWorldPolygon[0].x, 5 - 5.0f / 30, 1e-3);
    Move(0, 360, 150);  // further out than it started: the camera follows to the right
    // The footprint's right edge is now at about 405 pixels, past the 395 it started from. Only
    // the direction of the scroll is checked, not its distance.
    EXPECT_GT(At(camera).x, 0);
    EXPECT_EQ(track->moveSpeed.y, 0);  // no overshoot up or down, so no base speed there
}

TEST_F(CityCameras, AnObjectsPartsDrawAtItsDepthPlusTheirAuthoredOrders) {
    Engine::SceneObject* building = Engine::SceneObject::Create("building");
    // The authored order must be set before the parent: a part that joins a building with a depth
    // is given its final order at once, as the late part below shows.
    const auto part = [&](const char* name, int32_t order) {
        Engine::SceneObject* child = Engine::SceneObject::Create(name);
        auto* renderer = child->AddComponent<Engine::MeshRenderer>();
        renderer->sortingOrder = order;
        child->GetTransform()->SetParent(building->GetTransform());
        return renderer;
    };
    auto* base = part("base", 0);
    auto* roof = part("roof", 1);
    auto* flag = part("flag", 5);
    auto* apart = part("apart", 2);
    // The separate offset is added on top of depth and authored order: 100 + 2 + 10 = 112.
    apart->GetSceneObject()->AddComponent<City::SeparateDepth>()->Offset = 10;
    Engine::SceneObject* label = Engine::SceneObject::Create("label");
    label->AddComponent<Engine::UI::Controls::RectTransform>();
    label->GetTransform()->SetParent(building->GetTransform());
    const int32_t layer = Engine::SortingLayer::Add("Buildings");
    auto* depth = building->AddComponent<City::DepthForCamera>();
    depth->SetLayer("Buildings");
    depth->SetDepth(100);
    EXPECT_EQ(base->sortingOrder, 100);
    EXPECT_EQ(roof->sortingOrder, 101);
    EXPECT_EQ(flag->sortingOrder, 105);
    EXPECT_EQ(apart->sortingOrder, 112);
    EXPECT_EQ(flag->sortingLayerID, layer);
    // The label was made without a canvas. The depth component adds one that overrides sorting,
    // since a UI object has no renderer order to set.
    auto* canvas = label->GetComponent<Engine::UI::Controls::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 100);
    // Orders are worked out from the authored values again, not from the previous result: the flag
    // goes to 200 + 5 = 205, not 305.
    depth->SetDepth(200);
    EXPECT_EQ(flag->sortingOrder, 205);
    EXPECT_EQ(apart->sortingOrder, 212);
    EXPECT_EQ(depth->Layer(), "Buildings");

    auto* late = part("late", 3);  // joins at once, with its own order
    EXPECT_EQ(late->sortingOrder, 203);
    // Sorting layers are shared by the whole process, so the added one is cleared for the tests
    // that follow.
    Engine::SortingLayer::Reset();
}

TEST_F(CityCameras, TheCameraStackFollowsTheOrdersAndARemovalRebuildsIt) {
    Engine::SceneObject* base = CityCamera();
    auto* stack = base->AddComponent<CameraStackManager>();
    auto* ui = Engine::SceneObject::Create("ui")->AddComponent<Engine::Camera>();
    auto* fx = Engine::SceneObject::Create("fx")->AddComponent<Engine::Camera>();
    stack->AddCamera(ui, 5, true);
    stack->AddCamera(fx, 1, true);
    // A reference to the live list, so the checks after the removal see the rebuilt stack without
    // fetching it again.
    const auto& order = base->GetComponent<Engine::Camera>()->cameraStack;
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].Get(), fx);
    EXPECT_EQ(order[1].Get(), ui);
    EXPECT_EQ(ui->renderType, Engine::CameraRenderType::Overlay);
    // Removal needs the camera together with the order it was added under; fx was added under 1,
    // so asking with 5 changes nothing.
    EXPECT_FALSE(stack->RemoveCamera(fx, 5));
    EXPECT_TRUE(stack->RemoveCamera(fx, 1));
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].Get(), ui);
}

TEST_F(CityCameras, ScriptsDriveTheCityCameras) {
    Engine::Testing::DeclareInputTypes();
    Engine::SceneObject* camera = CityCamera();
    camera->AddComponent<City::CameraAreaLimit>()->SetPoints(Square(0, 0, 50));
    auto env = Engine::Script::LuaEnv::Create();
    // The depth assertion expects 40 + 3 = 43. The rectangle spans x 10 to 30 and y 0 to 20, so
    // the shortest way to it from (5, 50) is 5 right and 30 down.
    env->DoString(R"(
        local camera = Engine.SceneObject.Find("city camera")
        local limit = camera:GetComponent(Korvane.City.CameraAreaLimit)
        shifts = 0
        limit.onCameraLimited:Add(function(shift) shifts = shifts + 1 end)
        local building = Engine.SceneObject("building")
        local part = Engine.SceneObject("part")
        part.transform:SetParent(building.transform)
        local renderer = part:AddComponent(Engine.MeshRenderer)
        renderer.sortingOrder = 3
        local depth = building:AddComponent(Korvane.City.DepthForCamera)
        depth.Depth = 40
        assert(renderer.sortingOrder == 43, "depth")
        local stack = camera:AddComponent(Korvane.CameraStackManager)
        local overlay = Engine.SceneObject("overlay"):AddComponent(Engine.Camera)
        stack:AddCamera(overlay, 2, true)
        assert(stack:RemoveCamera(overlay, 2) and not stack:RemoveCamera(overlay, 2), "remove")
        local v = Korvane.City.CameraTrackMove.GetVectorFromPointToRect(Engine.Vector3(5, 50, 0), Engine.Rect(10, 0, 20, 20))
        assert(v.x == 5 and v.y == -30, "vector to rect")
    )");
    // The script's counter starts at 0 and the limit announces once a frame, zero shifts included,
    // so two frames give 2.
    Frames(2);
    EXPECT_EQ(env->DoString("return shifts").front().AsInteger(), 2);
    env->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing
