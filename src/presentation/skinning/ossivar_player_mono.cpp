/*
 * Builds a unit's player once its settings are complete, steps it while it exists and lets go of
 * everything when the unit is destroyed. Both Init overloads end in the one without arguments,
 * which obtains resources, wraps them in a new player and only then passes on settings, follow-ups
 * and the starting clip. All units share one static manager, made on first use.
 */
#include "presentation/skinning/ossivar_player_mono.h"

#include <algorithm>

#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "presentation/animation/fake_ani_state_machine_data.h"
#include "presentation/skinning/ossivar_player.h"
#include "presentation/skinning/ossivar_resources.h"

namespace Korvane {

OssivarPlayerMonoManager& OssivarPlayerMono::playerManager() {
    static OssivarPlayerMonoManager manager;
    return manager;
}

void OssivarPlayerMono::SetCamera(Engine::Camera* camera) { playerManager().SetCamera(camera); }

void OssivarPlayerMono::Init(std::shared_ptr<OssivarAnimation> animation, std::shared_ptr<Engine::Mesh> fullMesh,
                             std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::TextAsset> texture) {
    // Leaving before the assignments keeps the settings in line with the resources a live player
    // already uses.
    if (player) return;
    anim = std::move(animation);
    mesh = std::move(fullMesh);
    mtrl = std::move(material);
    textureRawData = std::move(texture);
    Init();
}

void OssivarPlayerMono::Init() {
    if (player || !anim || !mesh || !mtrl || !textureRawData) return;
    // A unit previewed while the engine does not play keeps resources of its own, and neither
    // moves by root motion nor changes its detail.
    const bool playing = Engine::App::isPlaying();
    // Register lists this unit while `player` is still null, so code walking the list has to test
    // for that.
    auto resources = playing ? playerManager().Register(anim, mesh, mtrl, shadowMtrl, textureRawData, this)
                             : OssivarPlayerMonoManager::MakeOwn(anim, mesh, mtrl, shadowMtrl, textureRawData, this);
    if (!resources) return;
    player = std::make_shared<OssivarPlayer>(GetSceneObject(), std::move(resources));
    player->SetRootMotionEnabled(playing && rootMotionEnabled);
    player->SetLODEnabled(playing && lodEnabled);
    player->SetCullingMode(cullingMode);
    if (auto* data = GetSceneObject()->GetComponent<FakeAniStateMachineData>()) {
        for (const AniTransition& t : data->transitions)
            player->AddAniTransition(t.from, t.to);
        for (const std::string& name : data->hasSpeedMultiplierAniList)
            player->SetAniHasSpeedMultiplier(name);
    }
    // Taken from the resources, not from `anim`: a unit registered earlier may have brought
    // another copy with the same guid, and that copy is the one played.
    const auto& clips = player->Resources()->anim->clips;
    // With 3 clips, index 7 starts clip 2 and -1 starts clip 0. No clips would make the range
    // 0..-1, which clamp does not allow.
    if (!clips.empty()) player->Play(std::clamp(defaultPlayingClipIndex, 0, static_cast<int32_t>(clips.size()) - 1));
}

void OssivarPlayerMono::Update() {
    if (player) player->Update(Engine::Time::deltaTime());
}

void OssivarPlayerMono::OnDestroy() {
    player.reset();
    anim.reset();
    mesh.reset();
    mtrl.reset();
    textureRawData.reset();
    // A preview unit was never listed, so nothing happens here for it.
    playerManager().Unregister(this);
}

}  // namespace Korvane
