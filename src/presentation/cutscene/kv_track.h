#pragma once
/// Track players: they replay the clips of one output track of a timeline asset, without a
/// director, in an endless cycle on their own clock. The cycle lasts as long as another output
/// track (`timeTrack`). `KV_ActivationTrack` shows an object during the clips named "Active";
/// `KV_AnimationTrack` cross-fades an animator to the state each clip names. Enabling a player
/// again rebuilds its clip list from the asset.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {
class Animator;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class KV_TrackBase : public Engine::Component {
public:
    std::shared_ptr<Engine::TimelineAsset> asset;
    int32_t timeTrack = 2;            // the output track whose end is the cycle's length
    int32_t trackIndex = 1;           // the output track whose clips are played
    std::vector<float> timers{0.0f};  // clocks in seconds; the first is the play clock
    std::vector<Engine::TimelineClip> clips;
    float totalTime = 0;  // seconds

    void OnEnable() override { EnableStep(); }

    /// Reads the played clips and the cycle's length.
    virtual void EnableStep();
    /// Writes the played track's clips to the engine log.
    virtual void checkClips();
    virtual void addClips();
    /// By start, then by end.
    virtual void clipSort();
    virtual void timingFunc();
    virtual void playAnimation() {}
    void timingReset();

protected:
    /// The clips of the played track as the asset holds them (none without a track).
    const std::vector<Engine::TimelineClip>* TrackClips() const;
    float Clock() const { return timers.empty() ? 0 : timers[0]; }
};

class KV_ActivationTrack : public KV_TrackBase {
public:
    Engine::Ref<Engine::SceneObject> activeObject;
    int32_t index = 0;

    void EnableStep() override;
    void Update() override;
    void playAnimation() override;
    void resetTimeLine();

private:
    void Show(bool shown);
};

class KV_AnimationTrack : public KV_TrackBase {
public:
    int32_t index = 0;
    int32_t layerIndex = 0;
    Engine::Ref<Engine::Animator> animator;

    void EnableStep() override;
    void Update() override;
    void playAnimation() override;
    void resetTimeLine();

private:
    /// Deactivates the animator's object and disables this player.
    void SwitchOff();
};

}  // namespace Korvane
