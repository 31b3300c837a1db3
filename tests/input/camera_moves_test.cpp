#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/scripted_camera.h"
#include "input_fixture.h"
#include "support/log_record.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Reach = CameraMoveMgr::ReachTarget;

class CameraMoves : public InputRoad {
protected:
    CameraMoves() : camera(MapCamera()) {}
    Vector3 Centre() { return CameraMoveMgr::Point2XOZ(CameraAt()); }
    Reach Note(const std::string& name) {
        return Reach::From([this, name] { calls.push_back(name + "@" + std::to_string(Engine::Time::frameCount())); });
    }

    Engine::Camera* camera;
    std::vector<std::string> calls;
};

TEST_F(CameraMoves, AScriptedMoveBringsItsTargetToTheCentreAndThenCallsBack) {
    CameraMoveMgr::MoveCameraToTarget(10, 0, 5, 0, 0.5f, 0, Note("move"));
    EXPECT_TRUE(CameraMoveMgr::CheckIsMovingToTarget());
    const int64_t start = Engine::Time::frameCount();
    Frames(20);
    EXPECT_LT((Centre() - Vector3(10, 0, 5)).magnitude(), 0.02f);
    EXPECT_NEAR(CameraAt().y, 10, 1e-4f);
    EXPECT_FALSE(CameraMoveMgr::CheckIsMovingToTarget());
    // Half a second at 30 frames: the callback comes in the frame the move arrives.
    ASSERT_EQ(calls.size(), 1u);
    const int64_t arrived = std::stoll(calls[0].substr(calls[0].find('@') + 1)) - start;
    EXPECT_GE(arrived, 14);
    EXPECT_LE(arrived, 16);

    // Relative to the view's centre; a size first zooms, then moves from where the camera was.
    CameraMoveMgr::MoveCameraToDelta(-4, 0, 3, 0.2f, 0.2f, nullptr);
    Frames(3);
    EXPECT_LT(camera->orthographicSize, 5);
    EXPECT_NEAR(Centre().x, 10, 0.02f);
    Frames(20);
    EXPECT_NEAR(camera->orthographicSize, 3, 1e-4f);
    EXPECT_LT((Centre() - Vector3(6, 0, 5)).magnitude(), 0.02f);
}

TEST_F(CameraMoves, AZeroDurationZoomArrivesAndCallsBackInTheNextFrame) {
    CameraMoveMgr::ZoomCameraToTarget(12, 0, Note("zoom"));
    player.Frame();
    EXPECT_EQ(camera->orthographicSize, 12);  // a scripted zoom is not held to the zoom limits
    EXPECT_EQ(calls, std::vector<std::string>{"zoom@" + std::to_string(Engine::Time::frameCount())});
    Frames(2);
    EXPECT_EQ(calls.size(), 1u);
    // The next wheel step clamps it back.
    Engine::Input::Feed({Kind::Wheel, 0, Vector2(0, 1)});
    player.Frame();
    EXPECT_EQ(camera->orthographicSize, 10);
}

TEST_F(CameraMoves, AMoveStartedFromACompletionCallbackKeepsItsOwnCallback) {
    CameraMoveMgr::MoveCameraToTarget(2, 0, 0, 0, 0, 0, Reach::From([this] {
                                          calls.push_back("first");
                                          CameraMoveMgr::MoveCameraToTarget(-2, 0, 0, 0, 0, 0, Note("second"));
                                      }));
    Frames(4);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1].substr(0, 7), "second@");
    EXPECT_NEAR(Centre().x, -2, 0.01f);
}

TEST_F(CameraMoves, AScriptedMoveEndsAnotherScriptedZoomWithoutItsCallback) {
    CameraMoveMgr::ZoomCameraToTarget(8, 1, Note("zoom"));
    Frames(2);
    CameraMoveMgr::MoveCameraToTarget(1, 0, 1, 0, 0.1f, 0, Note("move"));
    Frames(40);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 5), "move@");
    EXPECT_LT(camera->orthographicSize, 8);  // the zoom stopped where the move found it
}

TEST_F(CameraMoves, AFingerDraggingDuringAScriptedMoveShiftsItsFrameAndTheScriptEndsOnTarget) {
    CameraMoveMgr::MoveCameraToTarget(0, 0, 6, 0, 1, 0, nullptr);
    Down(0, 200, 150);
    Move(0, 200, 180);  // 900 squared pixels: past the drag's range
    for (int i = 1; i <= 5; ++i) {
        Move(0, 200 - 6.0f * i, 180);
        // The script's path runs along x = 0; each frame adds that frame's drag on top.
        EXPECT_NEAR(Centre().x, 6 / 30.0f, 1e-3f);
    }
    Up(0, 170, 180);
    Frames(40);
    EXPECT_LT((Centre() - Vector3(0, 0, 6)).magnitude(), 0.02f);
}

TEST_F(CameraMoves, ThePointLimitKeepsTheViewCentreInsideThePolygon) {
    CameraMoveMgr::SetCameraMoveAreaLimit({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    CameraMoveMgr::MoveCameraToTarget(20, 0, 0, 0, 0, 0, nullptr);
    Frames(3);
    EXPECT_NEAR(Centre().x, 5, 1e-3f);
    EXPECT_NEAR(Centre().z, 0, 1e-3f);
    EXPECT_EQ(CameraMoveMgr::UpdatedCameraPosition().x, 20);  // the proposal, before the limit
    ASSERT_TRUE(CameraMoveMgr::LimitPoints().has_value());
    EXPECT_EQ(CameraMoveMgr::LimitPoints()->size(), 4u);
}

TEST_F(CameraMoves, TheViewLimitKeepsTheViewsCornersInsideThePolygon) {
    CameraMoveMgr::SetCameraMoveAreaLimitType(2);
    CameraMoveMgr::SetCameraMoveAreaLimit({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}});
    CameraMoveMgr::MoveCameraToTarget(3, 0, 2, 0, 0, 0, nullptr);
    Frames(3);
    EXPECT_LT((Centre() - Vector3(3, 0, 2)).magnitude(), 1e-3f);  // inside: not shifted
    CameraMoveMgr::MoveCameraToTarget(30, 0, 0, 0, 0, 0, nullptr);
    Frames(3);
    // Half the view is 6.67 units wide at size 5.
    EXPECT_NEAR(Centre().x, 20 - 20 / 3.0f, 1e-3f);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(CameraMoveMgr::Corners()[static_cast<size_t>(i)].x, 20 + 1e-3f);

    // Two points make no area: the move is refused before anything changes.
    Engine::Testing::ErrorLog log;
    CameraMoveMgr::SetCameraMoveAreaLimit({{-20, 0, -20}, {-20, 0, 20}});
    const Vector3 before = CameraAt();
    CameraMoveMgr::MoveCameraToTarget(0, 0, 0, 0, 0, 0, nullptr);
    player.Frame();
    EXPECT_EQ(CameraAt(), before);
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_TRUE(log.Has({"three points"}));
}

TEST_F(CameraMoves, OperationsFindNoActionAfterDeInit) {
    CameraMoveMgr::DeInit();
    CameraMoveMgr::MoveCameraToTarget(5, 0, 5, 0, 0, 0, Note("move"));
    CameraMoveMgr::SetFollowObject(camera->GetSceneObject());
    Frames(3);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -10));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(CameraMoveMgr::IsFollowingObject());
    EXPECT_EQ(CameraMoveMgr::GetCameraAction(CameraMoveMgr::CameraActionEnum::DragCamera), nullptr);
    // Once the camera's object is gone, the step does nothing.
    CameraMoveMgr::Init(camera);
    Engine::DestroyImmediate(camera->GetSceneObject());
    EXPECT_NO_THROW(player.Frame());
}

}  // namespace
}  // namespace Korvane::Testing
