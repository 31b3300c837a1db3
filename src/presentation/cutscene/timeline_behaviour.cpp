/*
 * Keeps two records: directors by name, and the objects whose play was started here, oldest first.
 * A play restarts the director, puts its object last in the playing list and starts a routine that
 * waits for the graph to finish, calls the Lua function and removes the object. Stopping and
 * jumping to the end search the playing list by name prefix, while pausing and resuming use the
 * registered name. The list holds handles that can outlive their objects, so destroyed ones are
 * dropped before a search.
 */
#include "presentation/cutscene/timeline_behaviour.h"

#include <algorithm>

#include "core/format.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/playable_director.h"
#include "presentation/cutscene/timeline_extensions.h"

namespace Korvane::Timeline {

// Null stands for an unknown name as well as for a registered director that has since been
// destroyed; IsContainPlayableDirector still says true for the second.
TimelineBehaviour::Director* TimelineBehaviour::GetPlayableDirector(const std::string& name) const {
    const auto found = _playableDictionary.find(name);
    return found == _playableDictionary.end() ? nullptr : found->second.Get();
}

bool TimelineBehaviour::IsContainPlayableDirector(const std::string& name) const {
    return _playableDictionary.contains(name);
}

bool TimelineBehaviour::Register(Director* director) {
    const std::string& name = director->GetSceneObject()->Name();
    if (_playableDictionary.contains(name)) return false;
    _playableDictionary.emplace(name, director);
    return true;
}

void TimelineBehaviour::AddPlayableDirector() {
    Engine::SceneObject* root = _timelinesObject.Get();
    if (!root) return;
    for (Director* director : root->GetComponentsInChildren<Director>()) {
        // Compared by director and not by name, so calling this again passes over those already
        // registered without a warning, even if their objects were renamed since.
        const bool known = std::any_of(_playableDictionary.begin(), _playableDictionary.end(),
                                       [&](const auto& entry) { return entry.second == director; });
        if (known || Register(director)) continue;
        Engine::Debug::LogWarning(Engine::Format("{0}: a second director is named {1}; the first one stays", Name(),
                                                 director->GetSceneObject()->Name()));
    }
}

void TimelineBehaviour::AddPlayableDirector(Director* director) {
    if (director) Register(director);
}

TimelineBehaviour::Director* TimelineBehaviour::ActiveDirector(const std::string& name) const {
    // An inactive object counts as not found, so Play, Pause and Resume return null for it.
    Director* director = GetPlayableDirector(name);
    return director && director->GetSceneObject()->ActiveInHierarchy() ? director : nullptr;
}

TimelineBehaviour::Director* TimelineBehaviour::Play(const std::string& actionName) {
    return PlayAndEndCall(actionName, {});
}

TimelineBehaviour::Director* TimelineBehaviour::PlayAndEndCall(const std::string& actionName,
                                                               Engine::Script::LuaFunction luaFunc) {
    Director* director = ActiveDirector(actionName);
    if (!director) return nullptr;
    if (TimelineExtensions::IsPlaying(director)) director->Stop();
    director->Play();
    Engine::SceneObject* object = director->GetSceneObject();
    DropDestroyed();
    // Erasing before appending keeps one entry per object and makes it the newest: with A, B in
    // the list, playing A again gives B, A. FirstPlaying searches from the front, so this order
    // decides which entry it finds.
    std::erase(_playingList, Engine::Ref<Engine::SceneObject>(object));
    _playingList.emplace_back(object);
    StartRoutine(OnDelayDestroyPd(object, std::move(luaFunc), director));
    return director;
}

// The parameters are handles because the routine is suspended over many frames, in which the
// object or the director may be destroyed. A destroyed director ends the wait as well, so the
// function is called in that case too.
Engine::Routine TimelineBehaviour::OnDelayDestroyPd(Engine::Ref<Engine::SceneObject> object,
                                                    Engine::Script::LuaFunction luaFunc,
                                                    Engine::Ref<Director> director) {
    auto wait = TimelineExtensions::WaitUntilDone(director);
    co_await std::move(wait);
    CallOnce(luaFunc);
    // Tested after the call, since the Lua function may destroy the object. A destroyed object's
    // entry is left for DropDestroyed.
    if (!object) co_return;
    const auto at = std::find(_playingList.begin(), _playingList.end(), object);
    if (at != _playingList.end()) _playingList.erase(at);
}

TimelineBehaviour::Director* TimelineBehaviour::Pause(const std::string& actionName) {
    Director* director = ActiveDirector(actionName);
    // Only a graph that is playing is paused, but the director is returned either way.
    if (director && director->playableGraph().IsPlaying()) director->Pause();
    return director;
}

TimelineBehaviour::Director* TimelineBehaviour::Resume(const std::string& actionName) {
    Director* director = ActiveDirector(actionName);
    if (director) director->Resume();
    return director;
}

void TimelineBehaviour::DropDestroyed() {
    std::erase_if(_playingList, [](const Engine::Ref<Engine::SceneObject>& o) { return !o; });
}

Engine::SceneObject* TimelineBehaviour::FirstPlaying(const std::string& prefix) {
    DropDestroyed();
    for (const auto& entry : _playingList) {
        // With Boss_2 started before Boss, the prefix "Boss" finds Boss_2.
        if (entry->Name().starts_with(prefix)) return entry.Get();
    }
    return nullptr;
}

void TimelineBehaviour::Stop(const std::string& actionName) {
    DropDestroyed();
    Director* named = GetPlayableDirector(actionName);
    if (!named) return;
    Engine::SceneObject* entry = FirstPlaying(named->GetSceneObject()->Name());
    if (!entry) return;
    if (auto* director = entry->GetComponent<Director>()) director->Stop();
    // The routine of that play will later look for this entry and simply find none.
    std::erase(_playingList, Engine::Ref<Engine::SceneObject>(entry));
}

void TimelineBehaviour::StopAll() {
    DropDestroyed();
    // The list is moved out first, so that whatever a Stop sets off can change _playingList
    // without disturbing the loop. Each handle is tested again because one Stop may lead to the
    // destruction of a later object.
    const auto entries = std::move(_playingList);
    _playingList.clear();
    for (const auto& entry : entries) {
        if (auto* director = entry ? entry->GetComponent<Director>() : nullptr) director->Stop();
    }
}

TimelineBehaviour::Director* TimelineBehaviour::GetPlayingDirector(const std::string& playableName) {
    if (Engine::SceneObject* entry = FirstPlaying(playableName)) {
        if (auto* director = entry->GetComponent<Director>()) return director;
    }
    // Falls back to the registered director whether it plays or not, so a result is no proof that
    // it is playing.
    return GetPlayableDirector(playableName);
}

TimelineBehaviour::Director* TimelineBehaviour::PlayToEnd(const std::string& actionName) {
    Engine::SceneObject* entry = FirstPlaying(actionName);
    auto* director = entry ? entry->GetComponent<Director>() : nullptr;
    if (!director) return nullptr;
    // Manual mode is set before the jump so that the evaluations here, not the running clock,
    // apply the end pose. The mode is not put back afterwards, and the entry stays in the list for
    // its routine to remove.
    director->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
    director->SetTime(director->duration());
    director->playableGraph().Evaluate();
    director->Evaluate();
    return director;
}

}  // namespace Korvane::Timeline
