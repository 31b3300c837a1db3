#pragma once
/// Operations on a director for the scripts: binding outputs by stream name, finding tracks and
/// clip assets, asking whether it plays or is done, and a frame-stepped wait that calls a Lua
/// function once it is done.
#include <memory>
#include <string>

#include "core/task.h"
#include "engine/timeline/playable_director.h"
#include "script/value.h"

namespace Korvane::Timeline {

class TimelineExtensions {
public:
    using Director = Engine::PlayableDirector;

    /// Binds the source track of every output named `key` (exactly) to `value`.
    static void SetGenericBinding(Director* director, const std::string& key, Engine::Handled* value);
    /// What the first output named `key` is bound to; none when no output has that name.
    static Engine::Handled* GetGenericBinding(Director* director, const std::string& key);
    static std::shared_ptr<Engine::TrackAsset> GetTrack(Director* director, const std::string& name);
    template <class T>
    static std::shared_ptr<T> GetTrack(Director* director) {
        return std::dynamic_pointer_cast<T>(
            FindTrack(director, [](const Engine::TrackAsset& t) { return dynamic_cast<const T*>(&t) != nullptr; }));
    }
    /// Over the tracks in order and their clips in order, the first clip asset of that name.
    static std::shared_ptr<Engine::PlayableAsset> GetPlayableAsset(Director* director, const std::string& name);
    template <class T>
    static std::shared_ptr<T> GetPlayableAsset(Director* director) {
        return std::dynamic_pointer_cast<T>(FindClipAsset(
            director, [](const Engine::PlayableAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
    }
    static bool IsPlaying(Director* director);
    static bool IsDone(Director* director);
    /// Waits while the graph is not yet valid, then while it is valid and not done, then calls
    /// `luaCall` once and releases it. A destroyed director ends the wait at once.
    static Engine::Routine WaitPlayableDirectorDone(Engine::Ref<Director> director,
                                                    Engine::Script::LuaFunction luaCall);
    /// Waits as WaitPlayableDirectorDone does, reading the director's current graph at every check.
    static Engine::Routine WaitUntilDone(Engine::Ref<Director> director);

private:
    static std::shared_ptr<Engine::TrackAsset> FindTrack(Director* director,
                                                         const std::function<bool(const Engine::TrackAsset&)>& match);
    static std::shared_ptr<Engine::PlayableAsset> FindClipAsset(
        Director* director, const std::function<bool(const Engine::PlayableAsset&)>& match);
};

/// Calls a Lua function once, with no arguments, and releases it.
void CallOnce(Engine::Script::LuaFunction& function);

}  // namespace Korvane::Timeline
