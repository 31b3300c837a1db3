/*
 * Drives the tween manager by hand with fixed time steps and checks values, repeats, callbacks and
 * the ways of stopping a tween. No real time passes: a tween moves when Run calls Update. The
 * manager is shared static state, so the fixture cleans it after every test to keep leftover
 * tweens out of the next one's running count.
 */
#include <gtest/gtest.h>

#include "engine/ui/graph.h"
#include "engine/ui/tween.h"

namespace Engine::Testing {
namespace {

using UI::Tweener;
using UI::TweenManager;
using Callback = Delegate<void(std::shared_ptr<Tweener>)>;

class UITweens : public ::testing::Test {
protected:
    ~UITweens() override { TweenManager::Clean(); }
    /// Steps every tween by `steps` fixed steps of a tenth of a second.
    static void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            TweenManager::Update(0.1f, 0.1f);
    }
};

TEST_F(UITweens, ValuesMoveOverTheirDurationAfterTheirDelay) {
    auto t = TweenManager::To(0.0f, 10.0f, 1.0f)->SetEase(TweenEase::Linear)->SetDelay(0.25f);
    // Three steps make 0.3 s. With 0.25 s of delay, 0.05 s of the one-second tween has run, which
    // gives 0.5 of 10.
    Run(3);  // 0.05 s past the delay
    EXPECT_NEAR(t->value.x, 0.5f, 1e-4f);
    Run(5);
    EXPECT_NEAR(t->value.x, 5.5f, 1e-4f);
    // This goes to 1.8 s, past the end at 1.25 s. The value stops exactly on 10, and the held
    // pointer stays readable after the manager has let the tween go.
    Run(10);
    EXPECT_TRUE(t->completed());
    EXPECT_FLOAT_EQ(t->value.x, 10.0f);
    EXPECT_EQ(TweenManager::runningCount(), 0);
}

TEST_F(UITweens, RepeatsRunBackAndForthWithYoyoAndCallbacksCountSteps) {
    struct Case {
        int32_t repeat;
        bool yoyo;
        float afterOnePointFive;  // the value 1.5 s in
        float atTheEnd;
    };
    // A repeat of 1 means one more pass, so 1.5 s is the middle of the second pass and gives 5 in
    // both directions. With yoyo, an odd repeat ends on a backward pass at 0 and an even one on a
    // forward pass at 10.
    const Case cases[] = {{1, false, 5, 10}, {1, true, 5, 0}, {2, true, 5, 10}};
    for (const Case& c : cases) {
        int updates = 0, completes = 0;
        // The callbacks refer to this iteration's counters, so the tween must end within it. The
        // 3.5 s run below cover the longest case of 3 s.
        auto t = TweenManager::To(0.0f, 10.0f, 1.0f)
                     ->SetEase(TweenEase::Linear)
                     ->SetRepeat(c.repeat, c.yoyo)
                     ->OnUpdate(Callback::From([&](std::shared_ptr<Tweener>) { ++updates; }))
                     ->OnComplete(Callback::From([&](std::shared_ptr<Tweener>) { ++completes; }));
        Run(15);
        EXPECT_NEAR(t->value.x, c.afterOnePointFive, 1e-3f) << c.repeat << c.yoyo;
        Run(20);
        EXPECT_NEAR(t->value.x, c.atTheEnd, 1e-3f) << c.repeat << c.yoyo;
        // Completion is reported once for the whole tween, not once a pass.
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(updates, 10 * (c.repeat + 1));  // a step a tenth, the first one included
    }
}

TEST_F(UITweens, TweensAreKilledByTargetWithOrWithoutCompleting) {
    auto a = std::make_shared<UI::Graph>();
    auto b = std::make_shared<UI::Graph>();
    int completes = 0;
    TweenManager::Move(a, Vector2(10, 0), 1)->OnComplete(Callback::From([&](std::shared_ptr<Tweener>) {
        ++completes;
    }));
    TweenManager::Fade(b, 0, 1);
    EXPECT_TRUE(TweenManager::IsTweening(a));
    Run(2);
    // With true, the tween jumps to its end and its completion callback runs. The kill of b below
    // passes nothing and does neither.
    TweenManager::Kill(a, true);
    EXPECT_FLOAT_EQ(a->x(), 10);  // jumped to its end
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_TRUE(TweenManager::IsTweening(b));
    TweenManager::Kill(b);
    // A fade still alive would move on towards 0 in these steps.
    Run(5);
    EXPECT_GT(b->alpha(), 0.5f);  // left where it was

    // A tween whose target is gone stops by itself; KillAll and Clean stop the rest.
    auto c = std::make_shared<UI::Graph>();
    TweenManager::Move(c, Vector2(5, 5), 1);
    // This was the test's last reference, so the running tween must not keep its target alive. One
    // update follows for the manager to notice.
    c.reset();
    Run(1);
    EXPECT_EQ(TweenManager::runningCount(), 0);
    TweenManager::To(0.0f, 1.0f, 1.0f);
    TweenManager::KillAll();
    EXPECT_EQ(TweenManager::runningCount(), 0);
    auto d = TweenManager::To(0.0f, 1.0f, 1.0f);
    TweenManager::Clean();
    Run(3);
    // The pointer outlives Clean, but further updates no longer move its value.
    EXPECT_FLOAT_EQ(d->value.x, 0);
}

}  // namespace
}  // namespace Engine::Testing
