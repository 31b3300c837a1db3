#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "net/ping_mgr.h"

namespace Korvane {
namespace {

/// A ping whose answer the test decides.
struct ScriptedPing : Engine::Ping {
    explicit ScriptedPing(std::optional<int32_t> answer) : answer(answer) {}
    bool IsDone() const override { return answer.has_value(); }
    int32_t Time() const override { return answer.value_or(-1); }
    std::optional<int32_t> answer;
};

class PingMgrTest : public ::testing::Test {
protected:
    PingMgrTest() {
        PingMgr::startPing = [this](const std::string& address) {
            pinged.push_back(address);
            return std::make_unique<ScriptedPing>(nextAnswer);
        };
        previousRenderer = PingMgr::labelRenderer;
        PingMgr::labelRenderer = [this](const Engine::Rect& where, const std::string& text, const LabelStyle& style) {
            drawn.push_back({where, text, style.textColor});
        };
        mgr = PingMgr::CreateMgr();
    }
    ~PingMgrTest() override {
        Engine::Device::Info().reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        PingMgr::labelRenderer = previousRenderer;
        Engine::DestroyImmediate(mgr->GetSceneObject());
    }
    /// Frames until `done` holds; at most `limit`.
    template <class F>
    bool FramesUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            player.Frame();
        }
        return done();
    }

    struct Drawn {
        Engine::Rect where;
        std::string text;
        Engine::Color color;
    };
    Engine::Player player{Engine::PlayerOptions{true}};
    decltype(PingMgr::labelRenderer) previousRenderer;
    PingMgr* mgr = nullptr;
    std::optional<int32_t> nextAnswer = 42;
    std::vector<std::string> pinged;
    std::vector<Drawn> drawn;
};

TEST_F(PingMgrTest, ColoursFollowTheReplyTime) {
    const std::pair<int32_t, Engine::Color> cases[] = {
        {99, {0, 1, 0, 1}}, {100, {1, 1, 0, 1}}, {199, {1, 1, 0, 1}}, {200, {1, 0, 0, 1}}, {99999, {1, 0, 0, 1}}};
    for (const auto& [value, color] : cases) {
        mgr->SetColor(value);
        EXPECT_EQ(mgr->guiStyle().textColor, color) << value;
    }
    EXPECT_EQ(mgr->guiStyle().fontSize, 40);
}

TEST_F(PingMgrTest, ShowsTheReplyAndPingsAgainASecondLater) {
    EXPECT_EQ(PingMgr::CreateMgr(), mgr);
    mgr->SetShowLabel(true);
    mgr->SetIP("10.0.0.1");
    player.Frame();
    EXPECT_EQ(mgr->GetPingValue(), 42);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().text, "ping: 42 ms");
    EXPECT_EQ(drawn.back().where, Engine::Rect(20, 80, 500, 300));
    EXPECT_EQ(drawn.back().color, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(pinged.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return pinged.size() == 2; }));
    EXPECT_GE(Engine::Time::time(), 1.0);
}

TEST_F(PingMgrTest, APingThatNeverAnswersTimesOutAndAFailedOneShowsAsTimeout) {
    nextAnswer.reset();
    mgr->SetIP("10.0.0.1");
    ASSERT_TRUE(FramesUntil([&] { return mgr->GetPingValue() == PingMgr::kTimeoutValue; }));
    EXPECT_GT(Engine::Time::realtimeSinceStartup(), 5.0);
    EXPECT_EQ(mgr->label(), "ping: timeout");
    EXPECT_EQ(pinged.size(), 2u);  // restarted at once

    nextAnswer = 0;
    mgr->SetIP("10.0.0.2");
    player.Frame();
    EXPECT_EQ(mgr->GetPingValue(), 0);
    EXPECT_EQ(mgr->label(), "ping: timeout");
}

TEST_F(PingMgrTest, WithoutNetworkShowsSoAndPingsOnceItReturns) {
    mgr->SetShowLabel(true);
    mgr->SetIP("10.0.0.1");
    player.Frame();
    Engine::Device::Info().reachability = Engine::NetworkReachability::NotReachable;
    player.Frame();
    EXPECT_EQ(mgr->GetPingValue(), PingMgr::kNoNetworkValue);
    EXPECT_EQ(drawn.back().text, "ping: no network");
    EXPECT_EQ(drawn.back().where, Engine::Rect(20, 80, 300, 80));
    const size_t before = pinged.size();
    Engine::Device::Info().reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    player.Frame();
    EXPECT_EQ(pinged.size(), before + 1);
}

TEST_F(PingMgrTest, AnEmptyAddressOrDeInitStopsIt) {
    mgr->SetShowLabel(true);
    mgr->SetIP("10.0.0.1");
    player.Frame();
    mgr->SetIP("");
    drawn.clear();
    for (int i = 0; i < 120; ++i)
        player.Frame();
    EXPECT_TRUE(drawn.empty());

    nextAnswer.reset();
    mgr->SetIP("10.0.0.1");
    mgr->DeInit();
    EXPECT_FALSE(mgr->pinging());
    EXPECT_EQ(mgr->GetPingValue(), -1);
    EXPECT_EQ(mgr->label(), "");
    const size_t before = pinged.size();
    for (int i = 0; i < 120; ++i)
        player.Frame();
    EXPECT_EQ(pinged.size(), before);
}

}  // namespace
}  // namespace Korvane
