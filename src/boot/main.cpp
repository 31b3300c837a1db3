/*
 * Brings the client up in two stages, pumps input and resources every frame, and keeps a text
 * cache behind a lock. Init runs in one go as far as the loading screen and then starts Boot,
 * which waits a frame, readies the services and ends with the version check. ReadDebugFlags must
 * come before SetLogLevels, which reads one of its flags. The cache and its mutex are
 * function-local statics, so they do not depend on a live boot object.
 */
#include "boot/main.h"

#include <filesystem>

#include "boot/qd_game.h"
#include "content/pools/obj_wrapper.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "content/update/version.h"
#include "core/format.h"
#include "engine/animation/skeletal_animation.h"
#include "engine/assets/resources.h"
#include "engine/device/culture.h"
#include "engine/device/device.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/log.h"
#include "engine/scene/log_viewer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/root.h"
#include "engine/ui/text/font_manager.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/util.h"
#include "input/gesture_mgr.h"
#include "input/input_mgr.h"
#include "input/touch_manager.h"
#include "net/ping_mgr.h"
#include "presentation/effects/effect_mgr.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/ui/custom_gloader.h"
#include "sdk/bugly_tool.h"
#include "sdk/custom_data_track.h"

namespace Korvane {

namespace {

constexpr int32_t kDesignWidth = 1920;
constexpr int32_t kDesignHeight = 1080;
constexpr int32_t kFrameRate = 30;
/// Circle gestures that open the log viewer on a production stage.
constexpr int32_t kProductionViewerCircles = 10;
constexpr const char* kReplacementFont = "Sarabun-Regular";

// The error_code overload makes a missing folder or a failed query answer false instead of
// throwing, so an absent flag file does not stop the boot.
bool DataFileExists(const char* name) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(Engine::Device::Info().persistentDataPath) / name,
                                            error);
}

}  // namespace

Main::DataCache& Main::_dataCache() {
    static DataCache cache;
    return cache;
}

void Main::Init() {
    Engine::Debug::Log("Thread-Safe: ON");
    Instance = this;
    setScreenMatch();
    // Made once so that each system's tables exist before any culture asks for them.
    for (const Engine::CalendarKind kind : Engine::Calendar::All()) {
        [[maybe_unused]] const Engine::Calendar calendar(kind);
    }
    Engine::CultureInfo::SetCurrentCulture(Engine::CultureInfo::InvariantCulture());
    if (Util::IsIos()) ReplaceFont();
    KResourceModule::Instance(EditorEnableHotUpdate);
    ResMgr::SetFileSearchStrategy();
    try {
        HULoading::Open();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(
            Engine::Format("Open HULoading Error : {0}, retry via in-package res.", std::string(e.what())));
        // The order matters: loaded content goes first, then the hot update's status, and only
        // then is the search strategy chosen again, so that the second Open works from the new
        // state. If that Open throws as well, the exception leaves Init and Boot is not started.
        ResMgr::DisposeAll();
        GameVersion::CleanHotUpdateStatus();
        ResMgr::SetFileSearchStrategy();
        HULoading::Open();
    }
    HULoading::HideProgressBar();
    StartRoutine(Boot());
}

Engine::Routine Main::Boot() {
    co_await Engine::NextFrame();
    KVDebug::KVLog::Init();
    StartRoutine(CleanUnknownSpineObject());
    ReadDebugFlags();
    SetLogLevels();
    Engine::App::SetTargetFrameRate(kFrameRate);
    Engine::Device::Info().sleepTimeout = Engine::SleepTimeout::NeverSleep;
    SdkController::InitSdk();
    ResMgr::SetFileSearchStrategy();
    RegisterUiLoader();
    CustomDataTrack::TrackDevice();
    InputMgr::Init();
    TouchManager::Init();
    GestureMgr::Init();
    ObjWrapperMgr::CreateMgr();
    PingMgr::CreateMgr();
    EffectMgr::Create();
    // Comes last because its decision can lead into the game, and by then the input, pool, ping
    // and effect services have to exist.
    GameVersion::CheckUpdate();
}

// Both flags are read once per boot. The restart does not call this again, so a file added or
// removed later counts from the next process start.
void Main::ReadDebugFlags() {
    LoadLuaSourceFileOnDevice = DataFileExists("load_lua.txt");
    Engine::Debug::Log(Engine::Format("Load lua source : {0}", LoadLuaSourceFileOnDevice));
    ForceOpenLogOnDevice = DataFileExists("force_open_log.txt");
}

// A debug build on the production stage gets Trace and Debug from the first block, then Error for
// both from the second. With ForceOpenLogOnDevice set it ends at All, and the engine filter goes
// from Error back to Log.
void Main::SetLogLevels() {
    const auto& device = Engine::Device::Info();
    if (device.isDebugBuild || device.isEditor) {
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::Trace);
        Log::SetLogLevel(LogLevel::Debug);
    } else {
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::Log);
        Log::SetLogLevel(LogLevel::Info);
    }
    if (GateConfig::IsProduction()) {
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::Error);
        Log::SetLogLevel(LogLevel::Error);
        Engine::Debug::SetFilter(Engine::LogType::Error);
        if (Engine::SceneObject* reporter = Engine::SceneObject::Find("Reporter")) {
            if (auto* viewer = reporter->GetComponent<Engine::LogViewer>())
                viewer->numOfCircleToShow = kProductionViewerCircles;
        }
    }
    if (ForceOpenLogOnDevice) {
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::All);
        Log::SetLogLevel(LogLevel::All);
        Engine::Debug::SetFilter(Engine::LogType::Log);
    }
}

void Main::RegisterUiLoader() { Engine::UI::UIObjectFactory::SetLoaderExtension<CustomGLoader>(); }

void Main::setScreenMatch() {
    Engine::UI::Root::SetContentScaleFactor(kDesignWidth, kDesignHeight,
                                            Engine::UI::ScreenMatchMode::MatchWidthOrHeight);
}

void Main::ReplaceFont() {
    using Engine::UI::FontManager;
    // The default name is set before the asset is loaded, so it stays in force even when the font
    // is missing and the method returns early.
    FontManager::SetDefaultFontName(kReplacementFont);
    const auto font = Engine::Resources::Load<Engine::Font>(std::string("Fonts/") + kReplacementFont);
    if (!font) {
        Engine::Debug::LogError(std::string("no font Fonts/") + kReplacementFont);
        return;
    }
    const std::string bytes(font->bytes().begin(), font->bytes().end());
    // Both calls load the same bytes; the flag is true for the name ending in Bold and false for
    // the Regular one, and text that asks for either name gets the replacement.
    FontManager::RegisterFont(FontManager::LoadFont(kReplacementFont, bytes, true), "LibreBaskerville-Bold");
    FontManager::RegisterFont(FontManager::LoadFont(kReplacementFont, bytes, false), "Roboto-Regular");
}

Engine::Routine Main::CleanUnknownSpineObject() {
    co_await Engine::NextFrame();
    for (Engine::SkeletalAnimation* skeleton : Engine::FindObjectsOfType<Engine::SkeletalAnimation>()) {
        Engine::SceneObject* object = skeleton->GetSceneObject();
        std::string material;
        if (auto* renderer = object->GetComponent<Engine::MeshRenderer>()) {
            if (const auto& shared = renderer->sharedMaterial()) material = shared->Name();
        }
        Engine::Debug::Log("*** Found Spine Object: " + object->Name() + " resName: " + material);
        if (object->Name() == "New Game Object") Engine::DestroyImmediate(object);
    }
}

void Main::Update() {
    FrameCnt += 1;
    // Until the boot routine has run, the input services ignore these calls.
    InputMgr::Update();
    TouchManager::Update();
    // Needs the TouchManager update just above: with the two swapped, gestures would work on the
    // touches of the frame before.
    GestureMgr::Update(TouchManager::GetTouches());
    ResMgr::Instance()->Update();
}

void Main::OnDestroy() {
    // Another boot object may have taken Instance over by now; clearing it unconditionally would
    // drop that one.
    if (Instance.Get() == this) Instance = nullptr;
}

// The component test keeps a repeated call from adding a second QDGame, so the scripts' "Init" is
// not run twice; once the restart has destroyed the component, the next call adds a new one. The
// tip and the loss-track entries are written on each call.
void Main::GotoGame() {
    if (AudioManager* sound = AudioManager::getInstance()) sound->Init();
    HULoading::SetLoadingTip("init_game");
    ResMgr::SetFileSearchStrategy();
    LossTrack::Add(LossReason::prepare_first_launch_begin, "1");
    if (HULoading::IsProgressBarVisible()) HULoading::setProgress(1);
    // The new component wakes inside AddComponent, so the scripts' "Init" has run when it returns.
    if (!GetSceneObject()->GetComponent<QDGame>()) GetSceneObject()->AddComponent<QDGame>();
    LossTrack::Add(LossReason::prepare_first_launch_end, "1");
}

Engine::Routine Main::DelayGotoGame() {
    co_await Engine::NextFrame();
    GotoGame();
}

std::mutex& Main::cacheLock() {
    static std::mutex lock;
    return lock;
}

// A repeated key keeps its place in the ordered map and takes the new value: after ("a", "1") and
// ("a", "2") the cache holds "2", with one warning. The contains test has to run before the
// assignment, which would make it true for every key.
void Main::SetData(const std::string& key, const std::string& value) {
    bool repeated = false;
    {
        const std::lock_guard hold(cacheLock());
        DataCache& cache = _dataCache();
        repeated = cache.contains(key);
        cache[key] = value;
    }
    // Logged outside the lock: a log listener may read the cache.
    if (repeated) Log::Warning("SetDataCache repeat key: " + key);
}

std::string Main::GetData(const std::string& key) const { return ReadData(key); }

// Returns a copy made under the lock, so the caller holds nothing that a later write could
// invalidate. A key stored with an empty value reads the same as an absent one.
std::string Main::ReadData(const std::string& key) {
    const std::lock_guard hold(cacheLock());
    const DataCache& cache = _dataCache();
    const auto it = cache.find(key);
    return it == cache.end() ? std::string() : it->second;
}

void Main::DelData(const std::string& key) {
    const std::lock_guard hold(cacheLock());
    _dataCache().erase(key);
}

}  // namespace Korvane
