#pragma once
/// The scripts' scene loader: one main scene, loaded singly (it replaces every loaded scene), and
/// any number of additive scenes, each synchronously or asynchronously, with begin, progress and
/// loaded callbacks per kind. Scenes are addressed by name; each load also names the asset path of
/// the scene's content for the resource manager.
///
/// A load is refused, with an error in the engine log, when its scene is the main scene or one of
/// the additive scenes already, or while an asynchronous main load runs. Main thread only.
#include <functional>
#include <string>

#include <tsl/ordered_map.h>

#include "core/task.h"
#include "engine/scene/scene.h"

namespace Korvane {

class GameSceneMgr {
public:
    using Begin = std::function<void(const std::string& sceneName)>;
    /// Progress from 0 to 1.
    using Progress = std::function<void(const std::string& sceneName, float progress)>;
    using Loaded = std::function<void(const std::string& sceneName)>;

    GameSceneMgr() = delete;

    static void SetLoadSceneCallback(Begin begin, Progress progress, Loaded loaded);
    static void SetLoadAddSceneCallback(Begin begin, Progress progress, Loaded loaded);

    static void LoadSceneSync(const std::string& sceneName, const std::string& assetPath);
    /// Starts the load and returns at once; the callbacks follow in later frames.
    static void LoadSceneAsync(const std::string& sceneName, const std::string& assetPath);
    static Engine::Task<void> DoLoadScene(std::string sceneName);
    /// True when it loaded; makes sure the bundle that holds `assetPath` is loaded first.
    static bool LoadAdditiveSceneSync(const std::string& sceneName, const std::string& assetPath);
    static void LoadAdditiveSceneAsync(const std::string& sceneName, const std::string& assetPath);
    static Engine::Task<void> DoLoadAddScene(std::string sceneName);
    /// Forgets the additive scene, unloads it and releases the bundle of its own asset path.
    static void UnLoadAdditiveSceneAsync(const std::string& sceneName);
    static void DoUnloadAdditiveSceneAsync(const std::string& sceneName);

    static bool IsLoading() { return State().m_isLoading; }
    static const std::string& CurrentSceneName() { return State().m_curSceneName; }
    static const std::string& CurrentScenePath() { return State().m_curScenePath; }
    static bool HasAdditiveScene(const std::string& sceneName) {
        return State().m_additiveSceneName.contains(sceneName);
    }
    /// Back to the state of a fresh process: nothing loading or loaded, no callbacks.
    static void Reset();

private:
    struct Callbacks {
        Begin begin;
        Progress progress;
        Loaded loaded;
        void Began(const std::string& name) const;
        void Reached(const std::string& name, float value) const;
        void Done(const std::string& name) const;
    };
    struct Shared {
        bool m_isLoading = false;
        std::string m_curSceneName;
        std::string m_curScenePath;
        tsl::ordered_map<std::string, bool> m_additiveSceneName;  // the value is always true
        /// The asset path each additive scene was loaded with: its unload releases that bundle,
        /// whatever was loaded after it.
        tsl::ordered_map<std::string, std::string> additivePaths;
        Begin m_onSceneLoadBegin;
        Progress m_onSceneLoading;
        Loaded m_onSceneLoaded;
        Begin m_onAddSceneLoadBegin;
        Progress m_onAddSceneLoading;
        Loaded m_onAddSceneLoaded;
        Callbacks Main() const { return {m_onSceneLoadBegin, m_onSceneLoading, m_onSceneLoaded}; }
        Callbacks Additive() const { return {m_onAddSceneLoadBegin, m_onAddSceneLoading, m_onAddSceneLoaded}; }
    };
    static Shared& State();
    /// Whether the load may go on; logs the refusal when not.
    static bool Accepts(const std::string& sceneName, bool asyncAdditive);
    static Engine::Task<void> RunLoad(std::string sceneName, Engine::LoadSceneMode mode);
    static Engine::Task<void> RunMainLoad(std::string sceneName);
};

}  // namespace Korvane
