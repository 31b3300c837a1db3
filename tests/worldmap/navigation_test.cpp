/*
 * Exercises path finding and movement on the fixture's 20 x 20 surface, from grid cells and
 * obstacle boxes through single movers and crowd agents to a Lua script. NavMeshMgr handles cells
 * and obstacles, NavAgentWrapper drives the movers, and the script pairs an engine NavMeshAgent
 * with MoveAI. Movement advances with frames of 1/60 s, so expected places come from frame counts
 * and speed, and counters record the end callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "core/format.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "nav_fixture.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "worldmap/navigation/move_ai.h"
#include "worldmap/navigation/nav_agent_wrapper.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

constexpr float kNear = 1e-3f;

/// Points on the surface stand up to a voxel above the ground.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    // Height gets at least 0.1 of slack whatever the caller asks for; x and z keep the given
    // tolerance.
    EXPECT_NEAR(actual.y, expected.y, std::max(tolerance, 0.1f));
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using Navigation = NavFixture;

TEST_F(Navigation, CellsDecodeAndObstacleBoxesKeepAMarginInsideTheirCells) {
    // Index 9999 is x -1 of row 1; 5000 is x 5000 of row 0.
    ExpectNear(Mgr().Index2WorldPos(9999, 0, 0, 0), {-1, 0, -1});
    // With a grid 10000 wide, 5000 is exactly half and still counts forward in its row, whereas
    // 9999 counts back from the next one: 1 * 10000 - 1. World x is minus the row and world z is
    // the column.
    ExpectNear(Mgr().Index2WorldPos(5000, 0, 0, 0), {0, 0, 5000});
    // Each side is the footprint less 0.3, so 2 cells give 1.7 and 4 give 3.7; a footprint of 0
    // gives 0.1, not a negative size. The centre lies half the footprint from the corner, towards
    // -x and +z: 2 x 2 gives (-1, 0, 1).
    const std::tuple<int32_t, int32_t, int32_t, Vector3, Vector3> cases[] = {
        {1, 2, 2, {1.7f, 1, 1.7f}, {-1, 0, 1}},
        {2, 0, 0, {0.1f, 1, 0.1f}, {0, 0, 0}},
        // A footprint 4 cells along grid x lies along world z, as it is placed.
        {3, 4, 2, {1.7f, 1, 3.7f}, {-1, 0, 2}},
    };
    for (const auto& [id, sizeX, sizeY, size, centre] : cases) {
        Mgr().AddOrUpdateObstacle(id, 0, sizeX, sizeY);
        const Engine::BoxCollider& box = *Mgr().BoxInfos().at(id).box;
        ExpectNear(box.Size(), size);
        ExpectNear(box.GetTransform()->Position(), centre);
        ExpectNear(box.Center(), {0, -0.5f, 0});
        EXPECT_EQ(box.GetSceneObject()->Name(), Engine::Format("obstacle_{0}", id));
    }
    int32_t index = 0, x = 0, y = 0;
    // Id 1 exists already, so this changes its record.
    Mgr().AddOrUpdateObstacle(1, 42, 3, 1);
    EXPECT_TRUE(Mgr().GetBoxInfo(1, index, x, y));
    EXPECT_EQ(std::tie(index, x, y), std::make_tuple(42, 3, 1));
    EXPECT_TRUE(Mgr().DeleteObstacle(1));
    EXPECT_FALSE(Mgr().DeleteObstacle(1));
    EXPECT_FALSE(Mgr().GetBoxInfo(1, index, x, y));
    // A failed lookup zeroes the outputs, which still held 42, 3 and 1 from the earlier call.
    EXPECT_EQ(std::tie(index, x, y), std::make_tuple(0, 0, 0));
}

TEST_F(Navigation, AMoverCrossesEachSegmentInItsLengthOverItsSpeed) {
    auto* mover = Engine::SceneObject::Create("mover")->AddComponent<NavAgentWrapper>();
    mover->GetTransform()->SetPosition(Cell(2, 2));
    mover->SetMoveTransform(mover->GetTransform());
    int ended = 0;
    mover->SetTargetPosDirect(Cell(2, 2) + Vector3(0, 0, 3), NavAgentWrapper::MoveEnd::From([&] { ++ended; }));
    EXPECT_TRUE(mover->IsMoving()) << "a direct move is live";
    // At one unit a second, 90 frames are 1.5 s and so half of the 3 units.
    Frames(90);
    ExpectNear(mover->GetTransform()->Position(), Cell(2, 2) + Vector3(0, 0, 1.5f));
    Frames(88);
    EXPECT_EQ(ended, 0);
    // The sum of frame times reaches 3 s within a frame of rounding; the callback follows.
    Frames(4);
    EXPECT_EQ(ended, 1);
    Frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(Navigation, AMoveStartedFromTheEndCallbackKeepsItsOwnCallback) {
    auto* mover = Engine::SceneObject::Create("mover")->AddComponent<NavAgentWrapper>();
    mover->SetMoveTransform(mover->GetTransform());
    mover->GetTransform()->SetPosition(Cell(5, 5));
    int first = 0, second = 0;
    // The end callback starts the next move, so the wrapper has to let go of the first callback
    // before calling it; clearing it afterwards would wipe the second.
    mover->SetTargetPos(Cell(5, 6), NavAgentWrapper::MoveEnd::From([&] {
                            ++first;
                            mover->SetTargetPos(Cell(5, 5), NavAgentWrapper::MoveEnd::From([&] { ++second; }));
                        }));
    Frames(200);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    ExpectNear(mover->GetTransform()->Position(), Cell(5, 5), 0.05f);
}

TEST_F(Navigation, AFailedRequestLogsAndCallsItsOwnCallback) {
    Engine::Testing::ErrorLog log;
    auto* mover = Engine::SceneObject::Create("mover")->AddComponent<NavAgentWrapper>();
    // Far outside the surface, so SetMoveTransform finds no place for the agent and logs it.
    mover->GetTransform()->SetPosition({300, 0, 300});
    mover->SetMoveTransform(mover->GetTransform());
    EXPECT_TRUE(log.Has({"找不到可以放navAgent的坐标"}));
    int ended = 0;
    // The target has a valid point, the start has none within reach.
    mover->SetTargetPos(Cell(3, 3), NavAgentWrapper::MoveEnd::From([&] { ++ended; }));
    // No frame has run since the request: a failure calls back inside SetTargetPos itself.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mover->IsMoving());
    // A target far from any ground fails at once too.
    mover->GetTransform()->SetPosition(Cell(2, 2));
    mover->SetTargetPos({500, 0, 500}, NavAgentWrapper::MoveEnd::From([&] { ++ended; }));
    EXPECT_EQ(ended, 2);
}

TEST_F(Navigation, ASegmentOfNoLengthLeavesTheMoverWhereItIs) {
    auto* mover = Engine::SceneObject::Create("mover")->AddComponent<NavAgentWrapper>();
    mover->GetTransform()->SetPosition(Cell(4, 4));
    mover->SetMoveTransform(mover->GetTransform());
    int ended = 0;
    // Start and target coincide, so the travel time is zero, and a progress worked out as elapsed
    // over total could become NaN.
    mover->SetTargetPosDirect(mover->GetTransform()->Position(), NavAgentWrapper::MoveEnd::From([&] { ++ended; }));
    Frames(3);
    const Vector3 at = mover->GetTransform()->Position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.z));
    ExpectNear(at, Cell(4, 4));
    EXPECT_EQ(ended, 1);
}

TEST_F(Navigation, CrowdAgentsPassEachOtherHeadOn) {
    Engine::NavMeshAgent* agents[2];
    const Vector3 ends[2] = {Cell(3, 10), Cell(16, 10)};
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* object = Engine::SceneObject::Create("agent");
        object->GetTransform()->SetPosition(ends[i]);
        agents[i] = object->AddComponent<Engine::NavMeshAgent>();
    }
    // Destinations are set in a second loop, once both agents exist and with no frame between, so
    // they set off together.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(agents[i]->SetDestination(ends[1 - i]));
    float closest = 100;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        const Vector3 a = agents[0]->GetTransform()->Position(), b = agents[1]->GetTransform()->Position();
        closest = std::min(closest, Vector3::Distance(a, b));
    }
    // The radii add up to 1.0; the bound of 0.8 allows a little overlap as they pass.
    EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 keep apart";
    for (int i = 0; i < 2; ++i) {
        ExpectNear(agents[i]->GetTransform()->Position(), ends[1 - i], 0.3f);
        EXPECT_FALSE(agents[i]->HasPath());
    }
}

TEST_F(Navigation, ScriptsChaseAPointWithMoveAIAndHearOfTheArrival) {
    Engine::Testing::DeclareWorldMapTypes();
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(R"(
        local node = Engine.SceneObject("chaser")
        node.transform.position = Engine.Vector3(-2.5, 0, 2.5)
        agent = node:AddComponent(Engine.NavMeshAgent)
        ai = node:AddComponent(Korvane.MoveAI)
        arrived = 0
    )");
    Frames(1);
    // The target is the centre of cell (12, 2), ten units along z from the chaser; at speed 5 that
    // takes about 2 s of the 20 s run below.
    env->DoString(R"(
        ai:SetEndCallback(function() arrived = arrived + 1 end)
        ai:SetTargetPos(Engine.Vector3(-2.5, 0, 12.5))
        ai:SetSpeed(5)
    )");
    Frames(1);
    EXPECT_EQ(env->DoString("return ai.step").front().AsString(), "1");
    Frames(1200);
    // Arrived, it reports at every decision; standing still, it also counts as stuck and steps aside.
    const auto result = env->DoString("return arrived, ai.radius");
    EXPECT_GE(std::stoi(result[0].AsString()), 1);
    EXPECT_EQ(result[1].AsString(), "0.5");
    env->DoString("ai:Stop()");
    EXPECT_EQ(env->DoString("return ai.targetType").front().AsString(), "0");
}

}  // namespace
}  // namespace Korvane::Testing
