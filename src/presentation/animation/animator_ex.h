#pragma once
/// Plays an animation by a logical name on whichever player its object carries: the older clip
/// player, an animator state machine, or a GPU skinning player, tried in that order. A logical
/// name may stand for weighted variants, drawn at random on every play or once for the life of
/// the component; lists that share a random index pick the same variant, so an attack and its
/// follow-up match.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Animation;
class Animator;
}  // namespace Engine

namespace Korvane {

class OssivarPlayerMono;

struct AnimInfo {
    std::string name;  // the real clip or state name
    float weight = 1;
};

struct AnimList {
    std::string name;  // the logical name
    std::vector<AnimInfo> nameList;
    /// The slot of `randomValue` that holds this list's choice; lists may share one.
    int32_t randomIndex = 0;
    float _totalValue = 0;  // the sum of the weights, from waking
};

KORVANE_ENUM(ERandomType, int32_t, EveryTimes = 0, Once = 1);

class AnimatorEx : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Animation> animation;
    Engine::Ref<OssivarPlayerMono> ossivarPlayerMono;
    std::vector<AnimList> randomAnimList;
    /// The variant chosen for each slot; -1 while none is.
    std::vector<int32_t> randomValue;
    ERandomType randomType = ERandomType::EveryTimes;

    void Awake() override;
    void Start() override;

    void Play(const std::string& animName);
    bool IsPlaying(const std::string& animName) const;
    bool HasAnim(const std::string& animName) const;
    bool CheckCurAnim(const std::string& animName) const;
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);

    /// The real name a logical name plays now: its list's variant, or the name itself without a
    /// list. Works before the component has started; a draw that floating point leaves past the
    /// last weight takes the last variant.
    std::string GetAnimName(const std::string& animName);

private:
    /// Whether `name` is a variant of a list called `animName`, or `animName` itself.
    bool Names(const std::string& animName, const std::string& name) const;
    void EnsureSlots();
};

}  // namespace Korvane
