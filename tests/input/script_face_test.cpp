/*
 * Checks that Lua scripts can reach the input services: touch hooks, gesture listeners, camera
 * moves and the geometry helpers. Scripts register functions and leave their findings in Lua
 * globals, the C++ side feeds fingers or runs frames, and a later script returns the findings
 * joined into one string to compare. The order matters, since the registered functions are called
 * only while frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/camera_view.h"
#include "input_fixture.h"
#include "script/env.h"
#include "support/declare_host_types.h"

namespace Korvane::Testing {
namespace {

// Each test gets its own Lua environment on top of the started touch services. Globals outlive a
// Run call, which lets one script set up state that a later one reads.
class InputScripts : public InputRoad {
protected:
    InputScripts() {
        // The host types are declared before the environment is created, so that scripts find them
        // under Korvane and Engine.
        Engine::Testing::DeclareInputTypes();
        env = Engine::Script::LuaEnv::Create();
    }
    // This destructor runs before the base class's, so the environment is disposed of while the
    // input services are still up.
    ~InputScripts() override { env->Dispose(); }
    // Hands back only the first result, as text, so numbers are compared as strings such as "5"; a
    // script that returns nothing gives an empty string.
    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }

    std::shared_ptr<Engine::Script::LuaEnv> env;
};

TEST_F(InputScripts, ScriptsHookTouchesAndListenToGestures) {
    // onDrag is a global because the later script must pass the very same function to unregister
    // it.
    Run(R"(
        seen = {}
        Korvane.InputMgr.RegisterMulPointTouchCallFunc("script", function(touches)
            if #touches > 0 then seen[#seen + 1] = "hook " .. touches[1].fingerId .. " " .. touches[1].phase end
            return false
        end)
        Korvane.InputMgr.RegisterPointDownCallFuncs("down", function(touch)
            seen[#seen + 1] = "down " .. touch.position.x
            return true
        end)
        onDrag = function(g)
            seen[#seen + 1] = "drag " .. g.State .. " " .. g.CurDragState .. " " .. g.CurrentPosition.x
        end
        Korvane.GestureMgr.RegisterListener(Korvane.GestureType.Drag, onDrag)
        Korvane.InputMgr.EnableDrag = false
        assert(Korvane.GestureMgr.safeArea.width == 400)
    )");
    // The value set by the script reaches the C++ static. It does not silence the gesture itself:
    // the drag listener is still called below.
    EXPECT_FALSE(InputMgr::EnableDrag);
    Down(3, 100, 100);
    // 40 pixels in one frame are enough to begin a drag, so the listener is called in this same
    // frame, after the hook.
    Move(3, 140, 100);
    EXPECT_EQ(Run(R"(
        local touches = Korvane.TouchManager.GetTouches()
        local t = touches[1]
        Korvane.GestureMgr.UnregisterListener(Korvane.GestureType.Drag, onDrag)
        return table.concat(seen, "|") .. "|" .. table.concat({#touches, Korvane.TouchManager.touchCount,
            t.fingerId, t.state, tostring(t.isMoved), t.history.startPosition.x, t.lastPosition.x,
            tostring(t.debugUIObj)}, " ")
    )"),
              "hook 3 0|down 100.0|hook 3 1|drag 1 3 140.0|1 1 3 1 true 100.0 100.0 false");
    // Four entries exist so far: two from the hook, one down and one drag. A listener still
    // registered would make this six instead of five.
    Move(3, 150, 100);
    EXPECT_EQ(Run("return #seen"), "5");  // the drag listener is gone; the hook saw one more frame
}

TEST_F(InputScripts, ScriptsDriveTheCameraAndItsGeometry) {
    MapCamera();
    // `at` starts at (9, 9, 9) so that a written result shows: the two segments cross at x = 1.
    // The point (9, 0) is pulled back to x = 5, the edge of the square.
    EXPECT_EQ(Run(R"(
        local M = Korvane.CameraMoveMgr
        arrived = false
        M.MoveCameraToTarget(4, 0, 2, 0, 0, 0, function() arrived = true end)
        M.SetScrollRange(12, 2, 1.25)
        assert(math.abs(Korvane.ZoomAndPanCamera.MOUSE_SCALE_SCALE - 0.1) < 1e-6)
        assert(Korvane.ScrollCamera.CAMERA_SIZE_RANGE_MAX == 12)
        local drag = M.GetCameraAction(M.CameraActionEnum.DragCamera)
        assert(drag.CameraState == Korvane.DragCamera.CameraState.Invalid and not drag.Enabled)
        local at = Engine.Vector3(9, 9, 9)
        local ok = M.GetIntersection(Engine.Vector3(0, 0, 0), Engine.Vector3(2, 0, 0),
                                     Engine.Vector3(1, 0, -1), Engine.Vector3(1, 0, 1), at)
        local hit, corners = Korvane.CameraTools.GetPlaneCornersEx(Engine.Vector3(0, 1, 0), Engine.Vector3(0, 0, 0),
                                                                   M.MainCamera, {})
        local limited = M.LimitPointInPolygon(Engine.Vector2(9, 0),
            {Engine.Vector2(-5, -5), Engine.Vector2(-5, 5), Engine.Vector2(5, 5), Engine.Vector2(5, -5)})
        return table.concat({tostring(ok), at.x, tostring(hit), #corners, limited.x,
                             M.GetSideOfPoint(Engine.Vector2(1, 0), Engine.Vector2(0, 0), Engine.Vector2(0, 1))}, " ")
    )"),
              "true 1.0 true 5 5.0 1");
    // The move to (4, 2) was given no duration, so a single frame completes it and calls the
    // script's function.
    player.Frame();
    // The width is twice the orthographic size times the aspect ratio: 10 * 400 / 300 = 13.33.
    EXPECT_EQ(Run(R"(
        local x, z, w, h = Korvane.CameraMoveMgr.GetCameraArea()
        return table.concat({tostring(arrived), string.format("%.2f %.2f %.2f", x, z, w),
                             tostring(Korvane.CameraMoveMgr.CheckIsMovingToTarget())}, " ")
    )"),
              "true 4.00 2.00 13.33 false");

    // The camera still stands over (4, 2), outside the new limit of 1 unit each way, so the limit
    // has something to correct.
    Run(R"(
        views = 0
        Korvane.CameraMoveMgr.RegisterViewChangedCallFunc(function(min, max, size) views = views + 1 end)
        Korvane.CameraMoveMgr.SetCameraMoveAreaLimit({Engine.Vector3(-1, 0, -1), Engine.Vector3(-1, 0, 1),
                                                      Engine.Vector3(1, 0, 1), Engine.Vector3(1, 0, -1)})
        Korvane.CameraMoveMgr.ZoomCameraToTarget(4, 0)
        view = Korvane.CameraMoveMgr.CameraObj:AddComponent(Korvane.CameraView)
        changes = 0
        view:SetCameraParameterChangedListener(function(size, corners) changes = changes + #corners end)
    )");
    // The zoom's frame also moves the camera into the limit: the view reports the move in that
    // frame and the new size in the next, five corners each time.
    player.Frame();
    player.Frame();
    // `views` counts calls and ends at 1 for both frames, while `changes` adds up corners: two
    // reports of five give 10.
    EXPECT_EQ(Run(R"(
        local M = Korvane.CameraMoveMgr
        return table.concat({views, #M.LimitPoints, #view.mCorners, M.MainCamera.orthographicSize, changes}, " ")
    )"),
              "1 4 5 4.0 10");
}

}  // namespace
}  // namespace Korvane::Testing
