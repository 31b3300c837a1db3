/*
 * Keeps one process-wide list of animated members and steps them through a hook on the current
 * player. Joining also installs the hook when no live one exists. The list holds raw pointers, so
 * a member has to leave before it is destroyed.
 */
#include "engine/animation/animation_stage.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"

namespace Engine {

namespace {

struct Members {
    std::vector<Animated*> list;
    bool walking = false;
    // Set when Leave blanks a slot during a walk, so Step sweeps the list only then.
    bool holes = false;
    // Lives as long as the player's hook holds it: once expired, the hook went with its player.
    std::weak_ptr<int> hook;
};

Members& TheMembers() {
    static Members members;
    return members;
}

}  // namespace

void AnimationStage::EnsureHook() {
    Members& m = TheMembers();
    if (!m.hook.expired()) return;
    Player* player = Player::TryCurrent();
    if (!player) return;
    auto token = std::make_shared<int>(0);
    // After this function returns, the hook's lambda holds the only strong reference to the token.
    m.hook = token;
    player->AddHook(FramePhase::Animation, [token] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void AnimationStage::Join(Animated* member) {
    Members& m = TheMembers();
    if (std::find(m.list.begin(), m.list.end(), member) == m.list.end()) m.list.push_back(member);
    EnsureHook();
}

void AnimationStage::Leave(Animated* member) {
    Members& m = TheMembers();
    const auto at = std::find(m.list.begin(), m.list.end(), member);
    if (at == m.list.end()) return;
    // Erasing during the walk would shift later members down under Step's index, and one would be
    // skipped.
    if (m.walking) {
        *at = nullptr;
        m.holes = true;
    } else {
        m.list.erase(at);
    }
}

size_t AnimationStage::Count() {
    const Members& m = TheMembers();
    return static_cast<size_t>(std::count_if(m.list.begin(), m.list.end(), [](Animated* a) { return a; }));
}

void AnimationStage::Step(float deltaTime, float unscaledDeltaTime) {
    Members& m = TheMembers();
    // A member that calls Step from its own Animate gets no second walk.
    if (m.walking) return;
    m.walking = true;
    // Newcomers land beyond this count; indexing also survives a reallocation by Join.
    const size_t count = m.list.size();
    for (size_t i = 0; i < count; ++i) {
        Animated* member = m.list[i];
        if (!member) continue;
        try {
            member->Animate(deltaTime, unscaledDeltaTime);
        } catch (const std::exception& error) {
            // Components are named by their object; tweens and culling groups by their kind.
            const auto* component = dynamic_cast<const Component*>(member);
            Debug::LogException(error, component ? component->Name() : std::string("animation"));
        }
    }
    m.walking = false;
    if (m.holes) {
        std::erase(m.list, nullptr);
        m.holes = false;
    }
}

}  // namespace Engine
