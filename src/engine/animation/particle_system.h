#pragma once
/// A particle system: emits particles over its duration (a steady rate and bursts at times) from
/// a shape, moves them under gravity for their lifetime and colours and sizes them over it. The
/// system with the particle systems below it plays, stops, pauses and clears as one when asked
/// "with children". A ParticleSystemRenderer on the same object draws the particles as billboards.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/math/color.h"
#include "core/math/curve.h"
#include "core/math/vector.h"
#include "engine/animation/animation_stage.h"
#include "engine/animation/gradient.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace Engine {

class FacingMesh;

KORVANE_ENUM(ParticleSystemSimulationSpace, int32_t, Local = 0, World = 1);
KORVANE_ENUM(ParticleSystemShapeType, int32_t, Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5);
KORVANE_ENUM(ParticleSystemStopBehavior, int32_t, StopEmittingAndClear = 0, StopEmitting = 1);

/// A value drawn uniformly between two ends (the same end twice is a constant).
struct MinMax {
    float min = 0;
    float max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one number
    constexpr MinMax(float min, float max) : min(min), max(max) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int32_t count = 1;
    int32_t cycles = 1;      // how often it repeats in one cycle of the system
    float interval = 0.01f;  // seconds between repeats
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second
    float startSize = 1;
    float rotation = 0;  // degrees about the view direction
    Color startColor{1, 1, 1, 1};
    float startLifetime = 1;
    float remainingLifetime = 1;
    /// 0 at birth, 1 at death.
    float Life() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

class ParticleSystem : public Component, public Animated {
public:
    struct MainModule {
        float duration = 5;  // seconds of one cycle
        bool loop = true;
        float startDelay = 0;
        MinMax startLifetime{5};
        MinMax startSpeed{5};
        MinMax startSize{1};
        MinMax startRotation{0};  // degrees
        Color startColor{1, 1, 1, 1};
        float gravityModifier = 0;  // times 9.81 units per second squared, downwards
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool playOnAwake = true;
        int32_t maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;        // degrees, of a cone's opening from its axis (local z)
        Vector3 scale{1, 1, 1};  // of a box
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size{{0, 1}};  // a multiplier over life 0 to 1
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    uint32_t randomSeed = 0;
    /// Draws a new seed at each play from the start; otherwise every play repeats randomSeed.
    bool useAutoRandomSeed = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Fast-forwards by `seconds` (in steps of at most 1/30 s), from the start when `restart`;
    /// the system is paused afterwards, as after Pause.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now, whatever the emission module says.
    void Emit(int32_t count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    /// Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;
    /// Advances the simulation by `deltaTime` seconds of its own time.
    void Step(float deltaTime);

private:
    template <class F>
    void EachSystem(bool withChildren, F&& f);
    void Reseed();
    void EmitOne();
    void EmitOver(float from, float to);
    float Draw(const MinMax& range);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float time_ = 0;       // in the current cycle, after the delay
    float delayLeft_ = 0;  // seconds
    float rateDebt_ = 0;   // fractional particles of the steady rate carried to the next step
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool started_ = false;  // played at least once: the first play always seeds
};

/// Draws the particles of the ParticleSystem on its object as camera-facing squares, with
/// "Sprites/Default" unless given a material.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    void PrepareView(const Matrix4x4& worldToView) override;
    bool WorldSpaceGeometry() const override { return true; }
    Bounds LocalBounds() const override;
    int32_t DrawCount() const override;
    Material* DrawMaterial(int32_t index) const override;
    void DrawGeometry(int32_t index) override;

private:
    std::unique_ptr<FacingMesh> geometry_;
};

}  // namespace Engine
