/*
 * Emits, moves and retires particles, and turns them into quads for drawing. Time enters through
 * Step, which Animate calls with scaled frame time and Simulate calls in short slices; a step
 * moves and removes the live particles, then has EmitOver work out the births that fall in the
 * stretch of cycle it covered. playing_ lets steps run, emitting_ lets the emission module give
 * birth, and paused_ holds both, so a system that has stopped emitting can play on until it is
 * empty. The renderer only reads the particles, and has nothing to draw until PrepareView has
 * built its geometry.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/facing_mesh.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;          // units per second squared
constexpr float kLongestStep = 1.0f / 30;  // of Simulate, seconds
// Times and counts summed over many frames drift in single precision: a birth, burst or death
// this close to its moment counts as on time.
constexpr float kSlack = 1e-4f;

float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// The callbacks that start a system call Play(false), since this walk already visits the children.
template <class F>
void ParticleSystem::EachSystem(bool withChildren, F&& f) {
    if (!withChildren) return f(*this);
    for (ParticleSystem* system : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true))
        f(*system);
}

void ParticleSystem::Start() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { AnimationStage::Join(this); }

void ParticleSystem::OnDisable() { AnimationStage::Leave(this); }

// An automatic seed is written to randomSeed, so the field shows the seed in use and a value set
// by hand is lost.
void ParticleSystem::Reseed() {
    if (useAutoRandomSeed) randomSeed = std::random_device{}();
    random_.seed(randomSeed);
}

// The ends may come in either order, as the distribution needs the lower one first. Equal ends
// return without taking a number from random_.
float ParticleSystem::Draw(const MinMax& range) {
    if (range.min == range.max) return range.min;
    return std::uniform_real_distribution<float>(std::min(range.min, range.max),
                                                 std::max(range.min, range.max))(random_);
}

void ParticleSystem::Play(bool withChildren) {
    EachSystem(withChildren, [](ParticleSystem& s) {
        // Resuming keeps time_, rateDebt_ and delayLeft_, so the cycle goes on where it was held.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        // Calling Play again on a system that is emitting does not restart its cycle.
        if (s.playing_ && s.emitting_) return;
        // A new cycle, also for a stopped system whose last particles still fly.
        s.time_ = 0;
        s.rateDebt_ = 0;
        s.delayLeft_ = std::max(0.0f, Finite(s.main.startDelay));
        if (!s.started_ || s.useAutoRandomSeed) s.Reseed();
        s.started_ = true;
        s.playing_ = true;
        s.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    EachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.emitting_ = false;
        // Step does nothing while paused, so the remaining particles could not die out with this
        // flag still set.
        s.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
        // A stopped system plays on until its last particle has died.
        if (s.particles_.empty()) s.playing_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    EachSystem(withChildren, [](ParticleSystem& s) {
        // On a stopped system the flag would make the next Play merely clear it instead of
        // starting a cycle.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Emission goes on if it was on; otherwise the next step that runs finds no particles and ends
    // the play.
    EachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    EachSystem(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            // Both flags have to be down before Play, which would otherwise just resume or return
            // early.
            s.playing_ = false;
            s.paused_ = false;
            s.Play(false);
        } else if (!s.playing_) {
            s.Play(false);
        }
        s.paused_ = false;
        // Particles born in a step do not move until the next one, so a single long step would
        // leave them all at the emitter. 0.05 s runs as 1/30 s and then about 0.017 s.
        // simulationSpeed is not applied here, only in Animate.
        for (float left = std::max(0.0f, Finite(seconds)); left > 0; left -= kLongestStep)
            s.Step(std::min(left, kLongestStep));
        s.paused_ = true;
    });
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a birth is dropped, not postponed: EmitOver has already taken it off rateDebt_.
    if (static_cast<int32_t>(particles_.size()) >= main.maxParticles) return;
    std::uniform_real_distribution<float> unit(0, 1);
    Vector3 position;
    Vector3 direction(0, 0, 1);
    if (shape.enabled) {
        const float radius = std::max(0.0f, Finite(shape.radius));
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even z and an even angle spread directions evenly over the sphere; a
                // hemisphere folds the lower half up. The cube root below fills the volume evenly:
                // half the radius holds an eighth of it, and 0.125 gives 0.5.
                const float z = unit(random_) * 2 - 1;
                const float a = unit(random_) * 6.2831853f;
                const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                direction = Vector3(r * std::cos(a), r * std::sin(a),
                                    shape.shapeType == ParticleSystemShapeType::Hemisphere ? std::abs(z) : z);
                position = direction * (radius * std::cbrt(unit(random_)));
                break;
            }
            case ParticleSystemShapeType::Box:
                // Centred on the object's origin; the direction stays along local z.
                position = Vector3((unit(random_) - 0.5f) * shape.scale.x, (unit(random_) - 0.5f) * shape.scale.y,
                                   (unit(random_) - 0.5f) * shape.scale.z);
                break;
            case ParticleSystemShapeType::Cone:
            default: {
                // From a disc of the radius; the farther out, the more the direction leans out.
                const float r = std::sqrt(unit(random_));
                const float a = unit(random_) * 6.2831853f;
                // r is a fraction of the radius, and its square root spreads births evenly over
                // the disc. A draw of 0.25 gives r = 0.5, where a 25 degree cone leans 12.5
                // degrees.
                const float lean = Finite(shape.angle) * 0.017453292f * r;
                position = Vector3(std::cos(a), std::sin(a), 0) * (r * radius);
                direction = Vector3(std::cos(a) * std::sin(lean), std::sin(a) * std::sin(lean), std::cos(lean));
                break;
            }
        }
    }
    // The order of the draws, here and above, decides what a seed produces; moving one changes the
    // particles of every seeded system.
    Particle p;
    p.velocity = direction * Finite(Draw(main.startSpeed));
    p.position = position;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = GetTransform()->TransformPoint(position);
        p.velocity = GetTransform()->TransformDirection(p.velocity);
    }
    p.startSize = std::max(0.0f, Finite(Draw(main.startSize)));
    p.rotation = Finite(Draw(main.startRotation));
    p.startColor = main.startColor;
    p.startLifetime = p.remainingLifetime = std::max(0.0f, Finite(Draw(main.startLifetime)));
    if (p.startLifetime > 0) particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to) {
    if (!emission.enabled) return;
    // The fraction left over waits for later steps: at 10 per second, steps of 1/30 s add a third
    // each, and the third step emits one particle.
    rateDebt_ += std::max(0.0f, Finite(emission.rateOverTime)) * (to - from);
    const auto due = static_cast<int32_t>(std::floor(rateDebt_ + kSlack));
    rateDebt_ -= static_cast<float>(due);
    Emit(due);
    for (const ParticleBurst& burst : emission.bursts) {
        for (int32_t cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            // A burst at 1 s with 3 cycles 0.5 s apart is due at 1, 1.5 and 2. The test below
            // leaves out the start of the stretch and takes in its end, both shifted by the same
            // slack, so a burst on the border of two steps fires in the first only.
            const float at = burst.time + static_cast<float>(cycle) * std::max(0.0f, burst.interval);
            // The start of the cycle counts with its first step.
            if ((at > from + kSlack || (from == 0 && at == 0)) && at <= to + kSlack) Emit(burst.count);
        }
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (!playing_ || paused_ || !(deltaTime > 0) || !std::isfinite(deltaTime)) return;
    float dt = deltaTime;
    // The delay holds back births only; particles still flying from an earlier play move for the
    // whole deltaTime. With 0.02 s left, a step of 0.03 s emits over 0.01 s.
    if (delayLeft_ > 0) {
        const float waited = std::min(delayLeft_, dt);
        delayLeft_ -= waited;
        dt -= waited;
    }
    // Live particles move first; those born in this step start where they are emitted.
    Vector3 gravity(0, -kGravity * Finite(main.gravityModifier), 0);
    // Local particles move in the object's axes, so gravity is turned into them at each step to
    // keep pulling down in the world.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = GetTransform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.remainingLifetime -= deltaTime;
        p.velocity = p.velocity + gravity * deltaTime;
        p.position = p.position + p.velocity * deltaTime;
    }
    // Written as a negated comparison so that a NaN lifetime is removed too.
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > kSlack); });
    if (emitting_ && dt > 0) {
        const float duration = std::max(0.0f, Finite(main.duration));
        float from = time_;
        float left = dt;
        // Walks the step across the ends of cycles: with a duration of 5, a step of 0.2 from 4.9
        // emits over 4.9 to 5 and then 0 to 0.1.
        while (left > 0) {
            const float to = std::min(from + left, duration);
            EmitOver(from, to);
            left -= to - from;
            if (to < duration) {
                from = to;
                break;
            }
            // A duration of 0 has to end here even when looping, because `left` would never
            // shrink. Bursts at time 0 have fired by then.
            if (!main.loop || duration <= 0) {
                emitting_ = false;
                from = duration;
                break;
            }
            from = 0;
        }
        time_ = from;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Animate(float deltaTime, float /*unscaledDeltaTime*/) {
    if (!IsActiveAndEnabled()) return;
    // A speed that is not finite counts as 1; zero or a negative one makes Step return at once.
    Step(deltaTime * Finite(main.simulationSpeed, 1));
}

// ---- ParticleSystemRenderer --------------------------------------------------------------------

ParticleSystemRenderer::ParticleSystemRenderer() = default;

// Defined here because the header only declares FacingMesh, and unique_ptr needs the whole type to
// delete it.
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

int32_t ParticleSystemRenderer::DrawCount() const {
    const ParticleSystem* system = GetSceneObject()->GetComponent<ParticleSystem>();
    return system && system->particleCount() > 0 ? 1 : 0;
}

void ParticleSystemRenderer::PrepareView(const Matrix4x4& worldToView) {
    if (!geometry_) geometry_ = std::make_unique<FacingMesh>();
    geometry_->Begin(worldToView);
    const ParticleSystem* system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (system) {
        const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
        const Transform* t = GetTransform();
        for (const Particle& p : system->particles()) {
            const float life = p.Life();
            float size = p.startSize;
            if (system->sizeOverLifetime.enabled) size *= system->sizeOverLifetime.size.Evaluate(life);
            Color colour = p.startColor;
            if (system->colorOverLifetime.enabled) colour = colour * system->colorOverLifetime.color.Evaluate(life);
            // The quads are in world space. Only the position goes through the transform; the size
            // is passed on without the object's scale.
            geometry_->AddQuad(local ? t->TransformPoint(p.position) : p.position, size, p.rotation, colour);
        }
    }
    geometry_->Commit();
}

Bounds ParticleSystemRenderer::LocalBounds() const { return geometry_ ? geometry_->bounds() : Bounds(); }

Material* ParticleSystemRenderer::DrawMaterial(int32_t index) const {
    // DrawCount reports one draw at most, for all particles together, so only index 0 has a
    // material.
    if (index != 0) return nullptr;
    const auto& shared = sharedMaterial();
    return shared ? shared.get() : DefaultEffectMaterial().get();
}

void ParticleSystemRenderer::DrawGeometry(int32_t /*index*/) {
    if (!geometry_ || geometry_->empty()) return;
    geometry_->mesh().Bind();
    geometry_->mesh().DrawSubmesh(0);
}

}  // namespace Engine
