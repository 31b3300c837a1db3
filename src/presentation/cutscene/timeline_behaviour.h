#pragma once
/// A scene's cut-scene registry: it registers the scene's directors by the name of their scene
/// object and plays, pauses, resumes, stops and fast-forwards them by that name, calling a Lua
/// function when a play it started is done. Of two directors under one name the first stays.
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/handle.h"
#include "core/task.h"
#include "engine/scene/component.h"
#include "script/value.h"

namespace Engine {
class PlayableDirector;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane::Timeline {

class TimelineBehaviour : public Engine::Component {
public:
    using Director = Engine::PlayableDirector;

    /// The object whose directors, and those of its active children, AddPlayableDirector()
    /// registers; set in the scene.
    Engine::Ref<Engine::SceneObject> _timelinesObject;
    tsl::ordered_map<std::string, Engine::Ref<Director>> _playableDictionary;
    /// For the scripts; the registry neither fills nor reads it.
    tsl::ordered_map<std::string, Engine::Ref<Engine::Transform>> _transformDictionary;
    /// The objects of the directors started by PlayAndEndCall, in start order, each once.
    std::vector<Engine::Ref<Engine::SceneObject>> _playingList;

    Director* GetPlayableDirector(const std::string& name) const;
    bool IsContainPlayableDirector(const std::string& name) const;
    void AddPlayableDirector();
    void AddPlayableDirector(Director* director);

    Director* Play(const std::string& actionName);
    /// Restarts the director and calls `luaFunc` once it is done; nothing (and no call) for a name
    /// not registered or a director whose object is inactive.
    Director* PlayAndEndCall(const std::string& actionName, Engine::Script::LuaFunction luaFunc);
    Director* Pause(const std::string& actionName);
    Director* Resume(const std::string& actionName);
    /// Stops the first playing entry whose object's name starts with the director's.
    void Stop(const std::string& actionName);
    void StopAll();
    Director* GetPlayingDirector(const std::string& playableName);
    /// Jumps the first playing entry whose name starts with `actionName` to its end, applying
    /// the last frame of every track at once.
    Director* PlayToEnd(const std::string& actionName);

private:
    Engine::Routine OnDelayDestroyPd(Engine::Ref<Engine::SceneObject> object, Engine::Script::LuaFunction luaFunc,
                                     Engine::Ref<Director> director);
    /// Drops the entries whose object has been destroyed.
    void DropDestroyed();
    /// The first playing entry whose name starts with `prefix`, or none.
    Engine::SceneObject* FirstPlaying(const std::string& prefix);
    /// The registered director, when its object is active in the hierarchy.
    Director* ActiveDirector(const std::string& name) const;
    bool Register(Director* director);
};

}  // namespace Korvane::Timeline
