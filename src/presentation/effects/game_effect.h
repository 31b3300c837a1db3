#pragma once
/// One pooled instance of an effect template: it plays and stops its particle systems, trails and
/// line, follows a parent object from the manager's late update, dies at once or after a delay in
/// game time, and parks itself out of sight. A parked instance stays active, with its particles
/// cleared, so showing it again costs no activation.
#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/math/vector.h"

namespace Engine {
class Animator;
class LineRenderer;
class ParticleSystem;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace Engine

namespace Korvane {

class RecyclableEffectComponent;

class GameEffect : public std::enable_shared_from_this<GameEffect> {
public:
    static constexpr float kPoolPosition = -9999;

    Engine::Ref<Engine::SceneObject> gameObject;
    Engine::Ref<Engine::Transform> transform;
    /// Every particle system, trail and recyclable component below the instance, inactive ones
    /// included; the first active animator and line.
    std::vector<Engine::Ref<Engine::ParticleSystem>> pss;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trs;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    std::vector<Engine::Ref<RecyclableEffectComponent>> coms;
    /// What the effect follows; it stays where it was once that is destroyed.
    Engine::Ref<Engine::Transform> parent;
    /// Idle: after init and after death.
    bool canUse = true;
    std::string assetPath;
    float dieTime = 0;  // game-time seconds of a delayed death; 0 for none
    Engine::Vector3 m_offset;
    Engine::Vector3 m_originalScale{1, 1, 1};
    Engine::Vector3 poolPos{kPoolPosition, 0, kPoolPosition};

    void Init(const std::string& path, Engine::Transform* root, Engine::SceneObject* go);
    /// Destroys the instance at once; nothing when it is gone already.
    void DeInit();
    void Play();
    void Wait() { canUse = false; }
    void StopAndClear();
    /// Stops emitting; particles already out live on.
    void Stop();
    /// With a delay above 0, dies in the first late update after it; otherwise now: cleared,
    /// parked and handed back to the manager's pool.
    void Die(float delayTime);
    void CustomUpdate();

    void SetPosition(float x, float y, float z);
    void SetLocalPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z, float w);
    void SetLocalRotation(float x, float y, float z, float w);
    void SetScale(float x, float y, float z);
    void SetOffset(float x, float y, float z) { m_offset = {x, y, z}; }
    void SetParent(Engine::SceneObject* obj, float offsetX, float offsetY, float offsetZ);

    const std::string& GetPath() const { return assetPath; }
    bool GetCanUse() const { return canUse; }
    Engine::Animator* GetAnimator() const;

private:
    void FollowParent();
};

}  // namespace Korvane
