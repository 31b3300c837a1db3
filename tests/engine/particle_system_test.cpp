#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

/// A system that emits straight along +z at 1 unit a second, with particles that live 1 s.
ParticleSystem* Steady(SceneObject* object, float rate = 10) {
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 1;
    ps->main.startSpeed = 1;
    ps->main.duration = 2;
    ps->emission.rateOverTime = rate;
    ps->shape.enabled = false;
    return ps;
}

class Particles : public ::testing::Test {
protected:
    Player player{PlayerOptions{true}};
    SceneObject* object = SceneObject::Create("effect");
};

TEST_F(Particles, CountsFollowRateBurstsLifetimeAndDuration) {
    ParticleSystem* ps = Steady(object);
    ps->emission.bursts = {{0, 5}, {0.5f, 3, 2, 0.25f}};
    ps->main.loop = false;
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    const struct {
        float until;
        int32_t count;
    } expected[] = {
        {0.1f, 1 + 5},          // the rate's first particle and the opening burst
        {0.5f, 5 + 5 + 3},      // the second burst at 0.5 s
        {0.8f, 8 + 5 + 3 + 3},  // and its repeat at 0.75 s
        {1.1f, 10 + 3 + 3},     // those of the first step have died, the rate goes on
        {2.5f, 5},              // no emission after the duration; the last ones fly on
    };
    float now = 0;
    for (const auto& e : expected) {
        while (now < e.until - 1e-4f) {
            ps->Step(0.1f);
            now += 0.1f;
        }
        EXPECT_EQ(ps->particleCount(), e.count) << "at " << now;
    }
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    for (int i = 0; i < 6; ++i)
        ps->Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, PlayStopPauseClearAndSimulateActWithChildren) {
    ParticleSystem* parent = Steady(object);
    SceneObject* child = SceneObject::Create("sparks");
    child->GetTransform()->SetParent(object->GetTransform(), false);
    ParticleSystem* sparks = Steady(child, 20);

    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    parent->Pause();
    EXPECT_TRUE(sparks->isPaused());
    parent->Step(0.5f);
    EXPECT_EQ(parent->particleCount(), 0);
    parent->Play();
    parent->Step(0.5f);
    sparks->Step(0.5f);
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(sparks->particleCount(), 10);

    parent->Stop();  // stops emitting; particles fly out their lives
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(sparks->isStopped());
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(sparks->particleCount(), 10);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(sparks->isStopped());

    // Simulate fast-forwards from the start and leaves the systems paused.
    parent->Simulate(0.5f);
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(sparks->particleCount(), 10);
    EXPECT_TRUE(parent->isPaused());
    // Without children, a child keeps what it has.
    parent->Simulate(1.5f, false);
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(sparks->particleCount(), 10);
}

TEST_F(Particles, MovementFollowsSpeedGravityShapeAndSpace) {
    ParticleSystem* ps = Steady(object, 0);
    ps->main.gravityModifier = 1;
    ps->Play();
    ps->Emit(1);
    ps->Step(0.5f);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.position.z, 0.5f, 1e-5);
    EXPECT_NEAR(p.position.y, -9.81f * 0.5f * 0.5f, 1e-4);  // one explicit step: v then x

    // In world space, particles stay where they were born when the system moves.
    ps->Clear();
    ps->main.gravityModifier = 0;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    object->GetTransform()->SetPosition(Vector3(10, 0, 0));
    ps->Emit(1);
    object->GetTransform()->SetPosition(Vector3(20, 0, 0));
    ps->Step(0.1f);
    EXPECT_NEAR(ps->particles().at(0).position.x, 10, 1e-5);

    // Every shape emits inside itself, heading out of it.
    struct Case {
        ParticleSystemShapeType type;
        float reach;
    };
    for (const Case c : {Case{ParticleSystemShapeType::Sphere, 2}, Case{ParticleSystemShapeType::Hemisphere, 2},
                         Case{ParticleSystemShapeType::Cone, 2}, Case{ParticleSystemShapeType::Box, 1.8f}}) {
        ps->Clear();
        ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
        ps->shape.enabled = true;
        ps->shape.shapeType = c.type;
        ps->shape.radius = 2;
        ps->shape.scale = Vector3(2, 2, 2);
        ps->Emit(200);
        for (const Particle& q : ps->particles()) {
            ASSERT_LE(q.position.magnitude(), c.reach) << EnumName(c.type);
            ASSERT_NEAR(q.velocity.magnitude(), 1, 1e-4) << EnumName(c.type);
            if (c.type != ParticleSystemShapeType::Sphere) {
                ASSERT_GE(q.velocity.z, 0) << EnumName(c.type);
            }
        }
    }
}

TEST_F(RenderTest, ParticlesDrawAsBillboardsColouredOverTheirLives) {
    MakeCamera();
    SceneObject* object = SceneObject::Create("effect");
    object->AddComponent<ParticleSystemRenderer>();
    ParticleSystem* ps = Steady(object, 0);
    ps->main.startSize = 2;
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 2;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    ps->Play();
    ps->Emit(1);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255), 8));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 12, kHeight / 2), Color32(0, 0, 0, 255)));  // 2 units wide: 9.6 px
    ps->Step(1);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(128, 0, 128, 255), 8));
    ps->Clear();
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 0, 255)));
}

}  // namespace
}  // namespace Engine::Testing
