/*
 * Loads and unloads scenes by name, either as the single main scene or added to it, and reports
 * begin, progress and completion to callbacks. Every load request first passes Accepts, then
 * records its name and path in the shared state, and only then calls back or starts loading. The
 * asynchronous forms share RunLoad, a coroutine that polls the engine's operation once per frame.
 * Main and additive loads have separate sets of callbacks, and the loading flag is raised only by
 * the asynchronous main load.
 */
#include "framework/game_scene_mgr.h"

#include "engine/assets/async_operation.h"
#include "engine/scene/log.h"
#include "framework/port_calls.h"

namespace Korvane {

using Engine::LoadSceneMode;

GameSceneMgr::Shared& GameSceneMgr::State() {
    static Shared state;
    return state;
}

// Replaces the whole state at once, so the callbacks go together with the scene names, the paths
// and the loading flag.
void GameSceneMgr::Reset() { State() = Shared(); }

void GameSceneMgr::Callbacks::Began(const std::string& name) const {
    if (begin) begin(name);
}
void GameSceneMgr::Callbacks::Reached(const std::string& name, float value) const {
    if (progress) progress(name, value);
}
void GameSceneMgr::Callbacks::Done(const std::string& name) const {
    if (loaded) loaded(name);
}

void GameSceneMgr::SetLoadSceneCallback(Begin begin, Progress progress, Loaded loaded) {
    Shared& s = State();
    s.m_onSceneLoadBegin = std::move(begin);
    s.m_onSceneLoading = std::move(progress);
    s.m_onSceneLoaded = std::move(loaded);
}

void GameSceneMgr::SetLoadAddSceneCallback(Begin begin, Progress progress, Loaded loaded) {
    Shared& s = State();
    s.m_onAddSceneLoadBegin = std::move(begin);
    s.m_onAddSceneLoading = std::move(progress);
    s.m_onAddSceneLoaded = std::move(loaded);
}

// Refuses a scene that is already current or listed as additive, and any load while an
// asynchronous main load runs. Names are recorded when a load starts, so a second request for a
// scene still on its way is refused too. The flag asyncAdditive changes only the wording of the
// message.
bool GameSceneMgr::Accepts(const std::string& sceneName, bool asyncAdditive) {
    const Shared& s = State();
    if (sceneName == s.m_curSceneName || s.m_additiveSceneName.contains(sceneName)) {
        Engine::Debug::LogError(asyncAdditive ? "当前场景已经是" + sceneName + "了，不需要加载了。"
                                              : "场景已加载" + sceneName + "，不需要加载了。");
        return false;
    }
    if (s.m_isLoading) {
        Engine::Debug::LogError("已经有场景(" + s.m_curSceneName + ")在加载了。新场景(" + sceneName + ")加载失败");
        return false;
    }
    return true;
}

void GameSceneMgr::LoadSceneSync(const std::string& sceneName, const std::string& assetPath) {
    if (!Accepts(sceneName, false)) return;
    Shared& s = State();
    s.m_curScenePath = assetPath;
    // Recorded before the callbacks run, so a begin callback that asks for the same scene is
    // refused.
    s.m_curSceneName = sceneName;
    const Callbacks callbacks = s.Main();  // a callback may replace them
    callbacks.Began(sceneName);
    callbacks.Reached(sceneName, 0);
    Engine::SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
    callbacks.Reached(sceneName, 1);
    callbacks.Done(sceneName);
}

void GameSceneMgr::LoadSceneAsync(const std::string& sceneName, const std::string& assetPath) {
    if (!Accepts(sceneName, false)) return;
    Shared& s = State();
    // Raised before the begin callback, so a load requested from inside it is refused.
    s.m_isLoading = true;
    s.m_curSceneName = sceneName;
    s.m_curScenePath = assetPath;
    s.Main().Began(sceneName);
    s.Main().Reached(sceneName, 0);
    RunMainLoad(sceneName);
}

// Takes the name by value, because the coroutine goes on after LoadSceneAsync has returned and the
// caller's string may be gone.
Engine::Task<void> GameSceneMgr::RunMainLoad(std::string sceneName) {
    try {
        auto load = DoLoadScene(sceneName);
        co_await load;
    } catch (...) {
        // Without this a failed load would leave the flag raised, and Accepts would refuse every
        // later request.
        State().m_isLoading = false;
        throw;  // reported as an error of a task that nobody awaited
    }
}

Engine::Task<void> GameSceneMgr::DoLoadScene(std::string sceneName) {
    auto load = RunLoad(sceneName, LoadSceneMode::Single);
    co_await load;
    // Lowered only after RunLoad has made its last callback, so a load requested from inside the
    // loaded callback is still refused.
    State().m_isLoading = false;
}

bool GameSceneMgr::LoadAdditiveSceneSync(const std::string& sceneName, const std::string& assetPath) {
    if (!Accepts(sceneName, false)) return false;
    Shared& s = State();
    s.m_curScenePath = assetPath;
    s.m_additiveSceneName[sceneName] = true;
    // Kept per scene, because m_curScenePath is overwritten by the next load; unloading looks up
    // here which bundle to release.
    s.additivePaths[sceneName] = assetPath;
    const Callbacks callbacks = s.Additive();
    callbacks.Began(sceneName);
    callbacks.Reached(sceneName, 0);
    PortCalls::GetAssetBundle(assetPath);
    Engine::SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
    callbacks.Reached(sceneName, 1);
    callbacks.Done(sceneName);
    return true;
}

void GameSceneMgr::LoadAdditiveSceneAsync(const std::string& sceneName, const std::string& assetPath) {
    if (!Accepts(sceneName, true)) return;
    Shared& s = State();
    s.m_curScenePath = assetPath;
    s.m_additiveSceneName[sceneName] = true;
    s.additivePaths[sceneName] = assetPath;
    s.Additive().Began(sceneName);
    s.Additive().Reached(sceneName, 0);
    DoLoadAddScene(sceneName);
}

Engine::Task<void> GameSceneMgr::DoLoadAddScene(std::string sceneName) {
    return RunLoad(std::move(sceneName), LoadSceneMode::Additive);
}

Engine::Task<void> GameSceneMgr::RunLoad(std::string sceneName, LoadSceneMode mode) {
    // The callbacks of the moment: a script may set others while the load runs.
    const auto callbacks = [mode] { return mode == LoadSceneMode::Single ? State().Main() : State().Additive(); };
    const auto operation = Engine::SceneManager::LoadSceneAsync(sceneName, mode);
    if (!operation) throw Engine::InvalidOperationError("The scene " + sceneName + " cannot be loaded.");
    // Starts at 0 because the caller has already reported 0. Only changes are passed on: readings
    // of 0, 0.4, 0.4 and 0.9 give two calls, for 0.4 and 0.9.
    float reported = 0;
    while (!operation->isDone()) {
        co_await Engine::NextFrame();
        const float now = operation->progress();
        // Asked again because the operation may have finished during the awaited frame; the final
        // value is then left to the single report of 1 below.
        if (!operation->isDone() && now != reported) {
            reported = now;
            callbacks().Reached(sceneName, now);
        }
    }
    // A finished operation does not prove that the scene is there, so it is looked up before
    // completion is reported.
    if (!Engine::SceneManager::GetSceneByName(sceneName))
        throw Engine::InvalidOperationError("The scene " + sceneName + " failed to load.");
    co_await Engine::NextFrame();
    callbacks().Reached(sceneName, 1);
    callbacks().Done(sceneName);
}

void GameSceneMgr::UnLoadAdditiveSceneAsync(const std::string& sceneName) {
    // Removed before the unloading starts, so Accepts no longer counts the scene as loaded.
    State().m_additiveSceneName.erase(sceneName);
    DoUnloadAdditiveSceneAsync(sceneName);
}

void GameSceneMgr::DoUnloadAdditiveSceneAsync(const std::string& sceneName) {
    if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName))
        Engine::SceneManager::UnloadScene(scene);
    auto& paths = State().additivePaths;
    const auto it = paths.find(sceneName);
    // Copied, since erasing the entry destroys the stored string. A scene without an entry falls
    // back to the path of the most recently accepted load.
    const std::string path = it != paths.end() ? it->second : State().m_curScenePath;
    if (it != paths.end()) paths.erase(it);
    PortCalls::ReleaseBundle(path, true);
}

}  // namespace Korvane
