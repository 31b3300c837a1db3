#pragma once
/// Puts a GPU skinning player on a scene object: registers the unit with the shared resources of
/// its baked animation, configures the player from its own settings and from a
/// FakeAniStateMachineData beside it, starts the default clip and steps the player every frame.
/// Baked data that does not fit its clips is refused at registration: the unit then has no
/// player and draws nothing.
#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "presentation/skinning/ossivar_animation.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class TextAsset;
}  // namespace Engine

namespace Korvane {

class OssivarPlayer;
class OssivarPlayerMonoManager;

class OssivarPlayerMono : public Engine::Component {
public:
    std::shared_ptr<OssivarAnimation> anim;
    std::shared_ptr<Engine::Mesh> mesh;  // full detail
    std::shared_ptr<Engine::Material> mtrl;
    std::shared_ptr<Engine::Material> shadowMtrl;
    std::shared_ptr<Engine::TextAsset> textureRawData;
    int32_t defaultPlayingClipIndex = 0;
    bool rootMotionEnabled = false;
    bool lodEnabled = true;
    OssivarCullingMode cullingMode = OssivarCullingMode::CullUpdateTransforms;
    std::shared_ptr<OssivarPlayer> player;

    void Awake() override { Init(); }
    void Update() override;
    void OnDestroy() override;

    /// Makes the player from the settings, once they are all there.
    void Init();
    /// Ignored once there is a player.
    void Init(std::shared_ptr<OssivarAnimation> animation, std::shared_ptr<Engine::Mesh> fullMesh,
              std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::TextAsset> texture);
    const std::shared_ptr<OssivarPlayer>& Player() const { return player; }

    static void SetCamera(Engine::Camera* camera);
    /// The one manager of the shared resources.
    static OssivarPlayerMonoManager& playerManager();
};

/// Marks the object that follows an exposed bone of a GPU-skinned unit.
class OssivarPlayerJoint : public Engine::Component {
public:
    int32_t boneIndex = 0;
    std::string boneGUID;

    void Init(int32_t index, std::string guid) {
        boneIndex = index;
        boneGUID = std::move(guid);
    }
    int32_t BoneIndex() const { return boneIndex; }
    const std::string& BoneGUID() const { return boneGUID; }
    Engine::Transform* Transform() const { return GetTransform(); }
};

}  // namespace Korvane
