#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/graph.h"
#include "engine/ui/root.h"
#include "input/camera_tools.h"
#include "input/drag_camera.h"
#include "input/scripted_camera.h"
#include "input_fixture.h"
#include "support/log_record.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Id = CameraMoveMgr::CameraActionEnum;

/// 30 pixels make one world unit across the view (size 5 over 300 pixels); up the screen one
/// unit of the view is 1.414 units of ground at the camera's 45 degrees.
constexpr float kPixelsPerUnit = 30;

class CameraRoad : public InputRoad {
protected:
    CameraRoad() : camera(MapCamera()) {}
    DragCamera& Drag() { return *CameraMoveMgr::Action<DragCamera>(Id::DragCamera); }
    /// The ground point the camera's view is centred on.
    Vector3 Centre() { return CameraMoveMgr::Point2XOZ(CameraAt()); }
    void Wheel(float steps) {
        Engine::Input::Feed({Kind::Wheel, 0, Vector2(0, steps)});
        player.Frame();
    }

    Engine::Camera* camera;
};

TEST_F(CameraRoad, TheGroundUnderADraggingFingerStaysUnderIt) {
    EXPECT_EQ(Centre(), Vector3());
    Swipe({200, 150}, {300, 150}, 10, false);
    // The camera moves from the frame the finger is beyond 28.3 pixels of its down point (230),
    // by that frame's step and every one after it.
    EXPECT_NEAR(CameraAt().x, -(300 - 220) / kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(CameraAt().z, -10, 1e-3f);
    const Vector3 held = CameraMoveMgr::Screen2WorldPosition({300, 150});
    Move(0, 320, 200);
    Move(0, 250, 250);
    EXPECT_LT((CameraMoveMgr::Screen2WorldPosition({250, 250}) - held).magnitude(), 1e-3f);
    EXPECT_EQ(Drag().State(), DragCamera::CameraState::Dragging);
}

TEST_F(CameraRoad, AFlickCoastsOnAndStopsAfterItsDuration) {
    Swipe({200, 150}, {260, 150}, 6, false);
    const Vector3 released = CameraAt();
    Up(0, 260, 150);
    ASSERT_EQ(Drag().State(), DragCamera::CameraState::MovingByInertia);
    Frames(65);
    const Vector3 coasted = CameraAt() - released;
    // Against the finger, at the speed of the last 0.1 s (10 pixels a frame), easing out.
    EXPECT_GT(Vector3::Dot(coasted.normalized(), Vector3(-1, 0, 0)), 0.9999f);
    const float expected = 10.0f * 2.2f / (10 * std::log(2.0f));  // the ease-out's integral
    EXPECT_NEAR(coasted.magnitude(), expected, 0.1f * expected);
    Frames(2);
    EXPECT_EQ(Drag().State(), DragCamera::CameraState::Invalid);
    EXPECT_TRUE(Drag().IsFinished());
    const Vector3 rest = CameraAt();
    Frames(3);
    EXPECT_EQ(CameraAt(), rest);

    // A finger coming down stops a coast at once.
    Swipe({200, 150}, {260, 150}, 6);
    Frames(5);
    Down(0, 100, 100);
    const Vector3 caught = CameraAt();
    Frames(5);
    EXPECT_EQ(CameraAt(), caught);
}

TEST_F(CameraRoad, DragsThatEndWithoutCoasting) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down, moves; released at the last point
        int restFrames;             // frames held still before the release
        bool onUI;
    };
    const std::vector<Case> cases = {
        {"a flick with one recent sample", {{200, 150}, {300, 150}}, 0, false},
        {"a drag that rested before the release", {{200, 150}, {240, 150}, {280, 150}}, 4, false},
        {"a finger that came down on the user interface", {{100, 150}, {140, 150}, {180, 150}}, 0, true},
    };
    auto box = std::make_shared<Engine::UI::Graph>();
    box->SetSize(150, kHeight);
    box->DrawRect(0, Engine::Color(), Engine::Color(1, 1, 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onUI) Engine::UI::Root::Instance()->AddChild(box);
        const Vector3 start = CameraAt();
        Down(0, c.path[0].x, c.path[0].y);
        for (size_t i = 1; i < c.path.size(); ++i)
            Move(0, c.path[i].x, c.path[i].y);
        Frames(c.restFrames);
        const Vector3 released = CameraAt();
        Up(0, c.path.back().x, c.path.back().y);
        Frames(10);
        // A rested drag coasts at speed 0; the others stop dead.
        EXPECT_EQ(CameraAt(), released);
        if (c.onUI) {
            EXPECT_EQ(released, start);
        }
        Frames(70);
    }
}

TEST_F(CameraRoad, ATapLeavesTheDragTakingFramesSoAFollowEndsAtOnce) {
    Engine::SceneObject* target = Engine::SceneObject::Create("target");
    target->GetTransform()->SetPosition(Vector3(3, 0, 0));
    CameraMoveMgr::SetFollowObject(target);
    Frames(20);
    EXPECT_NEAR(Centre().x, 3, 1e-3f);
    EXPECT_FALSE(CameraMoveMgr::CheckIsMovingToTarget());
    target->GetTransform()->SetPosition(Vector3(4, 0, 1));
    player.Frame();
    EXPECT_NEAR(Centre().x, 4, 1e-3f);
    EXPECT_NEAR(Centre().z, 1, 1e-3f);

    Down(0, 200, 150);
    Up(0, 200, 150);  // no Touching frame: the drag never took a frame
    EXPECT_TRUE(CameraMoveMgr::IsFollowingObject());
    Down(0, 200, 150);
    player.Frame();
    Up(0, 200, 150);
    EXPECT_FALSE(CameraMoveMgr::IsFollowingObject());
    CameraMoveMgr::SetFollowObject(target);
    player.Frame();
    EXPECT_FALSE(CameraMoveMgr::IsFollowingObject());  // the drag, still enabled, takes the frame first
    EXPECT_TRUE(Drag().Enabled());
    EXPECT_EQ(Drag().State(), DragCamera::CameraState::Invalid);
}

TEST_F(CameraRoad, TheEdgeDragCreepsTowardsTheFingerAndTakesEachTouchAfresh) {
    CameraMoveMgr::TurnOnLimitDrag(true);
    CameraMoveMgr::SetLimitDragMoveSpeed(0.5f);
    Down(0, 200, 150);
    Move(0, 210, 150);  // the begin point
    Move(0, 300, 150);  // out of the band: the plain drag is blocked too
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -10));
    Move(0, 390, 150);
    Frames(3);
    EXPECT_NEAR(CameraAt().x, 4 * 0.5f, 1e-4f);
    EXPECT_NEAR(CameraAt().z, -10, 1e-4f);
    Up(0, 390, 150);

    // A new touch near the bottom edge creeps down the map from its own begin point.
    const Vector3 before = CameraAt();
    Down(0, 100, 40);
    Move(0, 100, 38);
    Move(0, 100, 10);
    EXPECT_NEAR(CameraAt().x, before.x, 1e-4f);
    EXPECT_NEAR(CameraAt().z, before.z - 0.5f, 1e-4f);
    Up(0, 100, 10);
    CameraMoveMgr::TurnOnLimitDrag(false);
    Swipe({200, 150}, {260, 150}, 3);
    EXPECT_LT(CameraAt().x, before.x);  // the plain drag again
}

TEST_F(CameraRoad, ThePinchAndTheWheelZoomWithinTheirLimits) {
    Down(0, 150, 150);
    Down(1, 250, 150);  // records the distance
    EXPECT_EQ(camera->orthographicSize, 5);
    Finger(Kind::FingerMove, 0, 130, 150);
    Finger(Kind::FingerMove, 1, 270, 150);
    player.Frame();
    EXPECT_NEAR(camera->orthographicSize, 5 - 40 * 0.005f, 1e-5f);  // apart: zoomed in
    CameraMoveMgr::SetScrollRange(10, 2.5f, 1.25f);
    Finger(Kind::FingerMove, 0, 100, 150);
    Finger(Kind::FingerMove, 1, 300, 150);
    player.Frame();
    EXPECT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -10));  // the pinch keeps the view's centre
    Up(0, 100, 150);
    Up(1, 300, 150);

    Wheel(-1);
    EXPECT_NEAR(camera->orthographicSize, 2.5f + 7.5f / 1.25f, 1e-4f);
    Wheel(-1);
    EXPECT_EQ(camera->orthographicSize, 10);
    CameraMoveMgr::EnableZoomCamera(false);
    Wheel(1);
    EXPECT_EQ(camera->orthographicSize, 10);
    CameraMoveMgr::EnableZoomCamera(true);
    InputMgr::EnableZoom = false;
    Wheel(1);
    EXPECT_EQ(camera->orthographicSize, 10);
}

TEST_F(CameraRoad, ViewListenersHearOfMovesButNotOfSizeChangesUpToAHundredth) {
    std::vector<std::pair<Vector3, Vector3>> views;
    CameraMoveMgr::RegisterViewChangedCallFunc(
        CameraMoveMgr::ViewChanged::From([&](Vector3 min, Vector3 max, float) { views.emplace_back(min, max); }));
    ScrollCamera::Range().MOUSE_SCALE_SCALE = 0.005f;
    Wheel(1);
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(camera->orthographicSize, 5);
    ScrollCamera::Range().MOUSE_SCALE_SCALE = 1;
    Wheel(1);
    ASSERT_EQ(views.size(), 1u);
    // Size 4 at 45 degrees: 2 x 5.33 across and 2 x 4 x 1.414 up the ground.
    EXPECT_NEAR(views[0].first.x, -16 / 3.0f, 1e-3f);
    EXPECT_NEAR(views[0].second.x, 16 / 3.0f, 1e-3f);
    EXPECT_NEAR(views[0].second.z - views[0].first.z, 8 * std::sqrt(2.0f), 1e-3f);
    float x, z, w, h;
    CameraMoveMgr::GetCameraArea(x, z, w, h);
    EXPECT_NEAR(x, 0, 1e-4f);
    EXPECT_NEAR(z, 0, 1e-4f);
    EXPECT_NEAR(w, 32 / 3.0f, 1e-3f);
}

TEST_F(CameraRoad, CameraToolsAnswerForAnotherSizeAndLeaveTheCameraAsItWas) {
    const std::vector<Vector3> corners = CameraTools::GetCorners(*camera, 4, 1);
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -10));
    camera->orthographicSize = 4;
    std::vector<Vector3> direct;
    ASSERT_TRUE(CameraTools::GetPlaneCorners(CameraTools::Ground(), *camera, direct));
    ASSERT_EQ(corners.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_LT((corners[i] - direct[i]).magnitude(), 1e-3f) << i;
    EXPECT_NEAR(corners[0].x, -16 / 3.0f, 1e-3f);  // bottom-left first
    EXPECT_TRUE(CameraTools::IsInCameraView(Vector3(0, 0, 0), *camera));
    EXPECT_FALSE(CameraTools::IsInCameraView(Vector3(0, 20, -20), *camera));  // behind
    EXPECT_FALSE(CameraTools::IsInCameraView(Vector3(9, 0, 0), *camera));     // beside

    // Looking level, the rays never meet the ground: the slots stay zero and the answer is false.
    camera->GetTransform()->SetEulerAngles(Vector3(0, 0, 0));
    EXPECT_FALSE(CameraTools::GetPlaneCorners(CameraTools::Ground(), *camera, direct));
    EXPECT_EQ(direct[0], Vector3());
}

}  // namespace
}  // namespace Korvane::Testing
