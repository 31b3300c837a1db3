/*
 * Resolves a logical animation name to a real clip or state and hands it to one of the players on
 * the object. Awake fills in missing player references and sums the weights, Start empties the
 * slots, and Play goes through GetAnimName, which may draw a variant and store it. The queries
 * never draw: IsPlaying and CheckCurAnim compare what runs now with every variant of the name, so
 * they do not depend on the stored choice.
 */
#include "presentation/animation/animator_ex.h"

#include <algorithm>
#include <random>

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "presentation/skinning/ossivar_player.h"
#include "presentation/skinning/ossivar_player_mono.h"

namespace Korvane {

namespace {

/// Uniform in [0, total], both ends included.
float Draw(float total) {
    static std::mt19937 random{std::random_device{}()};
    // The negated test also catches a total that is not a number. Before Awake has summed the
    // weights the total is 0, and a draw of 0 stops at the first variant as long as its weight is
    // not negative.
    if (!(total > 0)) return 0;
    // The distribution leaves out its upper bound, so the bound moves to the next float above the
    // total.
    return std::uniform_real_distribution<float>(0, std::nextafter(total, INFINITY))(random);
}

OssivarPlayer* PlayerOf(const Engine::Ref<OssivarPlayerMono>& mono) {
    OssivarPlayerMono* m = mono.Get();
    return m ? m->player.get() : nullptr;
}

}  // namespace

void AnimatorEx::Awake() {
    Engine::SceneObject* object = GetSceneObject();
    if (!animator) animator = object->GetComponent<Engine::Animator>();
    if (!animation) animation = object->GetComponent<Engine::Animation>();
    if (!ossivarPlayerMono) ossivarPlayerMono = object->GetComponent<OssivarPlayerMono>();
    for (AnimList& list : randomAnimList) {
        list._totalValue = 0;
        for (const AnimInfo& info : list.nameList)
            list._totalValue += info.weight;
    }
}

void AnimatorEx::Start() {
    // Drops choices made by calls before Start, so with Once the lasting draw is the first one
    // after it.
    randomValue.clear();
    EnsureSlots();
}

// Grows the slots to fit the largest index and never shrinks them, so stored choices survive.
// Indices 0 and 2 give three slots; a negative index gets none.
void AnimatorEx::EnsureSlots() {
    int32_t largest = -1;
    for (const AnimList& list : randomAnimList)
        largest = std::max(largest, list.randomIndex);
    if (static_cast<int32_t>(randomValue.size()) <= largest) randomValue.resize(static_cast<size_t>(largest) + 1, -1);
}

std::string AnimatorEx::GetAnimName(const std::string& animName) {
    const auto list = std::find_if(randomAnimList.begin(), randomAnimList.end(),
                                   [&](const AnimList& l) { return l.name == animName; });
    if (list == randomAnimList.end() || list->nameList.empty()) return animName;
    EnsureSlots();  // also before the component has started
    const bool slotted = list->randomIndex >= 0;
    int32_t chosen = slotted ? randomValue[static_cast<size_t>(list->randomIndex)] : -1;
    // With Once, a filled slot is used as it stands, whichever list filled it. A list with a
    // negative index has nowhere to keep a choice, so it draws on every call.
    if (randomType == ERandomType::EveryTimes || chosen < 0) {
        // Walks the weights until the draw is used up. With weights 1 and 3 and a draw of 2.5, the
        // first leaves 1.5 and the second -1.5, so index 1 is chosen.
        float r = Draw(list->_totalValue);
        chosen = static_cast<int32_t>(list->nameList.size()) - 1;
        for (size_t i = 0; i < list->nameList.size(); ++i) {
            r -= list->nameList[i].weight;
            if (!(r > 0)) {
                chosen = static_cast<int32_t>(i);
                break;
            }
        }
        if (slotted) randomValue[static_cast<size_t>(list->randomIndex)] = chosen;
    }
    // A slot shared with a longer list may hold a position this list lacks.
    chosen = std::clamp(chosen, 0, static_cast<int32_t>(list->nameList.size()) - 1);
    return list->nameList[static_cast<size_t>(chosen)].name;
}

void AnimatorEx::Play(const std::string& animName) {
    const std::string name = GetAnimName(animName);
    // The clip player and the animator get the name only if they know it. The skinning player
    // comes last and gets it unchecked.
    if (Engine::Animation* a = animation.Get(); a && a->State(name)) {
        a->Play(name);
    } else if (Engine::Animator* m = animator.Get();
               m && m->HasLayers() && m->HasState(0, Engine::AnimatorHash(name))) {
        m->Play(Engine::AnimatorHash(name), 0);
    } else if (OssivarPlayer* p = PlayerOf(ossivarPlayerMono)) {
        p->Play(name);
    }
}

bool AnimatorEx::Names(const std::string& animName, const std::string& name) const {
    for (const AnimList& list : randomAnimList) {
        if (list.name != animName) continue;
        for (const AnimInfo& info : list.nameList) {
            if (info.name == name) return true;
        }
    }
    return name == animName;
}

bool AnimatorEx::IsPlaying(const std::string& animName) const {
    if (const Engine::Animation* a = animation.Get()) {
        for (const AnimList& list : randomAnimList) {
            if (list.name != animName) continue;
            for (const AnimInfo& info : list.nameList) {
                if (a->IsPlaying(info.name)) return true;
            }
        }
        return a->IsPlaying(animName);
    }
    if (const Engine::Animator* m = animator.Get()) {
        if (!m->HasLayers()) return false;
        const Engine::AnimatorStateInfo state = m->GetCurrentAnimatorStateInfo(0);
        // A state at its end, with normalized time 1 or more, no longer counts as playing;
        // CheckCurAnim leaves that test out.
        return Names(animName, state.name) && state.normalizedTime < 1;
    }
    if (ossivarPlayerMono) {
        const OssivarPlayer* p = PlayerOf(ossivarPlayerMono);
        const auto playing = p ? p->PlayingClipName() : std::nullopt;
        return playing && Names(animName, *playing) && p->NormalizedTime() < 1;
    }
    return false;
}

// Looks up the name as given, without the variant lists, so a logical name counts only if it is
// also a real state or clip.
bool AnimatorEx::HasAnim(const std::string& animName) const {
    if (const Engine::Animator* m = animator.Get())
        return m->HasLayers() && m->HasState(0, Engine::AnimatorHash(animName));
    if (ossivarPlayerMono) {
        const OssivarPlayer* p = PlayerOf(ossivarPlayerMono);
        return p && p->GetClip(animName);
    }
    return false;
}

bool AnimatorEx::CheckCurAnim(const std::string& animName) const {
    if (const Engine::Animator* m = animator.Get()) {
        return m->HasLayers() && Names(animName, m->GetCurrentAnimatorStateInfo(0).name);
    }
    if (ossivarPlayerMono) {
        const OssivarPlayer* p = PlayerOf(ossivarPlayerMono);
        const auto playing = p ? p->PlayingClipName() : std::nullopt;
        return playing && Names(animName, *playing);
    }
    return false;
}

void AnimatorEx::SetFloat(const std::string& key, float value) {
    if (Engine::Animator* m = animator.Get()) {
        m->SetFloat(Engine::AnimatorHash(key), value);
        return;
    }
    OssivarPlayer* p = PlayerOf(ossivarPlayerMono);
    if (!p) return;
    // Without an animator this is the one key that has an effect; others are just logged.
    if (key == "attackSpeed") {
        p->ChangeSpeedMultiplier(value);
    } else {
        Engine::Debug::Log("AnimatorEx.SetFloat " + key + " is not supported yet.");
    }
}

void AnimatorEx::SetBool(const std::string& key, bool value) {
    if (Engine::Animator* m = animator.Get()) m->SetBool(Engine::AnimatorHash(key), value);
}

}  // namespace Korvane
