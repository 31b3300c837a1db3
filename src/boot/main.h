#pragma once
/// The boot component: it sits on an object of the boot scene and lives for the whole process.
/// When the engine starts it, it prepares the process-wide settings and opens the loading screen;
/// a frame later its boot routine starts every host service in a fixed order and asks the gate
/// for the version decision, which at last enters the game (`GotoGame`, adding `QDGame`). Each
/// frame it counts the frame and pumps the resource manager; it hosts the long frame-stepped
/// routines of the version check and the downloads, keeps a text cache for the scripts, and
/// restarts the client without leaving the process (restart.cpp). Main thread only.
#include <tsl/ordered_map.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "core/handle.h"
#include "core/task.h"
#include "engine/scene/component.h"

namespace Korvane {

class LuaBehaviour;

class Main : public Engine::Component {
public:
    using DataCache = tsl::ordered_map<std::string, std::string>;

    /// The boot component, from the start of `Init`; others start their routines on it.
    static inline Engine::Ref<Main> Instance;
    /// Frame pumps run so far; the bundle and asset loads stamp their work with it.
    static inline int32_t FrameCnt = 0;
    /// The key/value cache shared with the scripts; it survives restarts. Scripts that write it
    /// directly do so on the main thread; host code goes through SetData and DelData.
    static DataCache& _dataCache();
    /// The cache's value from any thread (the crash agent's, say); "" when absent.
    static std::string ReadData(const std::string& key);
    /// True after a restart the scripts asked for, false after the one that follows a hot update.
    static inline bool _isRestarted = false;
    /// "load_lua.txt" was in the data folder at boot: Lua sources come from there first.
    static inline bool LoadLuaSourceFileOnDevice = false;
    /// "force_open_log.txt" was in the data folder at boot: every log level is open.
    static inline bool ForceOpenLogOnDevice = false;
    /// The scripts' own flag; the host never reads it.
    static inline bool NewRestart = true;

    // Scene settings.
    /// A script behaviour of the boot scene, destroyed by the restart.
    Engine::Ref<LuaBehaviour> luaBehaviour;
    bool EditorEnableHotUpdate = false;
    bool EditorLoadLuaFromBundleWhenHotUpdate = false;

    /// A restart's teardown has run and its re-creation has not.
    bool isRestart = false;
    /// The pending restart follows a finished hot update.
    bool isFinishHotUpdate = false;

    void Start() override { Init(); }
    /// The frame pump.
    void Update() override;
    void OnDestroy() override;

    /// The start sequence.
    void Init();
    /// Waits one frame, then starts the host's services and the version check.
    Engine::Routine Boot();
    void ReadDebugFlags();
    /// The design size of the UI: 1920 x 1080, matching width or height.
    void setScreenMatch();
    /// Makes every UI loader the toolkit creates one that loads external textures through a cache.
    static void RegisterUiLoader();
    /// The font substitution that iOS builds need.
    void ReplaceFont();
    /// After a frame, logs every skeletal-animation object and destroys the unnamed ones.
    static Engine::Routine CleanUnknownSpineObject();

    void GotoGame();
    Engine::Routine DelayGotoGame();

    void SetData(const std::string& key, const std::string& value);
    /// The value, or "" when the key is absent.
    std::string GetData(const std::string& key) const;
    void DelData(const std::string& key);

    // Restart (restart.cpp).
    static bool Restarted() { return _isRestarted; }
    /// Restarts at the engine's next delayed-call pass, never inside the caller.
    void Restart();
    /// Restarts 0.1 s from now, searching the content just downloaded first.
    void FinishHotUpdate();
    void doFinishHotUpdate();
    /// Tears down the content and the Lua environment, then re-creates them (`doStartGame`).
    void executeRestart();
    void doStartGame();

    /// The log levels of boot step 4: the build's, then the production stage's, then the flag
    /// file's, each overriding the one before.
    static void SetLogLevels();

private:
    void Teardown();
    static std::mutex& cacheLock();
};

}  // namespace Korvane
