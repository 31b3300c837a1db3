/*
 * Runs the game frame by frame: each frame advances the clocks, then passes control through hooks,
 * world stages and the main loop in a fixed order. One player exists at a time, reached through a
 * global pointer, and the time and application queries read their values from it or from the
 * device. The clock structure is the shared state: the frame writes it, and the world, the loop
 * and game code work from its numbers. A quit is only a flag, which ends the run once the current
 * frame is done.
 */
#include "engine/scene/player.h"

#include <algorithm>
#include <thread>

#include "core/handle.h"
#include "core/loop.h"
#include "engine/scene/log.h"
#include "engine/scene/prefs.h"

namespace Engine {

namespace {

Player* gPlayer = nullptr;

void ReportLoopError(const std::exception_ptr& error, const char* where) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(e, std::string("unhandled error in ") + where);
    }
}

}  // namespace

Player::Player(PlayerOptions options) : options_(options) {
    // Tested before anything is changed. A throw here does not run the destructor, so the running
    // player and its global pointer stay as they were.
    if (gPlayer) throw InvalidOperationError("Only one player runs at a time.");
    gPlayer = this;
    world_ = std::make_unique<World>();
    Debug::SetMainThread();
    Loop::SetErrorSink(&ReportLoopError);
    Loop::Main().SetClock({});
    start_ = lastFrame_ = std::chrono::steady_clock::now();
}

Player::~Player() {
    // Quit handlers run first, while the world and clocks still work, and saving comes after them
    // so that preferences they set are included.
    world_->BroadcastQuit();
    PlayerPrefs::Save();
    Loop::Main().Shutdown();
    world_.reset();  // OnDestroy moments may still read the clocks
    // Tearing down the world can run component code that gives the loop new work, so the loop is
    // shut down a second time.
    Loop::Main().Shutdown();
    gPlayer = nullptr;
}

Player& Player::Current() {
    if (!gPlayer) throw InvalidOperationError("No player is running.");
    return *gPlayer;
}

Player* Player::TryCurrent() { return gPlayer; }

void Player::AdvanceClock() {
    double delta;
    const auto now = std::chrono::steady_clock::now();
    if (options_.fixedStep) {
        // A target rate of 30 gives steps of 1/30 s; the default of -1 falls back to 1/60 s.
        delta = 1.0 / (clock_.targetFrameRate > 0 ? clock_.targetFrameRate : 60);
        clock_.realtimeSinceStartup += delta;
    } else {
        delta = std::chrono::duration<double>(now - lastFrame_).count();
        clock_.realtimeSinceStartup = std::chrono::duration<double>(now - start_).count();
    }
    lastFrame_ = now;
    // The first frame moves neither the scaled nor the unscaled clock, though realtimeSinceStartup
    // above has already advanced.
    if (clock_.frameCount == 0) delta = 0;
    clock_.unscaledDeltaTime = delta;
    clock_.unscaledTime += delta;
    // The cap applies before the scale: a 0.5 s hitch at scale 2 gives 1/3 * 2, about 0.67 s,
    // while the unscaled delta stays 0.5.
    clock_.deltaTime = std::min(delta, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.frameCount += 1;
    Loop::Main().SetClock({clock_.frameCount, clock_.time, clock_.unscaledTime});
}

void Player::Frame() {
    using Clock = std::chrono::steady_clock;
    const auto started = frameObserver_ ? Clock::now() : Clock::time_point();
    world_->FreeDestroyed();
    AdvanceClock();
    Loop& loop = Loop::Main();

    RunHooks(FramePhase::Input);
    loop.RunPosted();
    world_->RunStarts();

    // While this is set, Time::time() and Time::deltaTime() answer with the fixed-step values, so
    // it must be cleared before the delayed calls and Update.
    clock_.inFixedStep = true;
    // Catches the fixed clock up with the frame clock. With a step of 0.02 and time going from 0
    // to 0.05, it runs at 0.02 and 0.04 and leaves 0.01 for a later frame. The small tolerance
    // keeps rounding in the summed clocks from putting off a step that is due, and a quit request
    // stops the remaining steps.
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9 && !quit_) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        world_->RunStage(Stage::FixedUpdate);
    }
    clock_.inFixedStep = false;

    world_->RunInvokes(clock_.time, clock_.frameCount);
    world_->RunStage(Stage::Update);
    loop.RunWaits();
    loop.RunReady();
    RunHooks(FramePhase::Animation);
    world_->RunStage(Stage::LateUpdate);
    const auto drawing = frameObserver_ ? Clock::now() : Clock::time_point();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::Overlay);
    const auto drawn = frameObserver_ ? Clock::now() : Clock::time_point();
    loop.RunEndOfFrame();
    world_->ProcessDestroys();
    if (frameObserver_) {
        const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        frameObserver_({clock_.frameCount, seconds(Clock::now() - started), seconds(drawn - drawing)});
    }
}

int Player::Run(int64_t maxFrames) {
    // With 0 frames, or a quit already requested, nothing runs and the current exit code is
    // returned.
    for (int64_t n = 0; !quit_ && (maxFrames < 0 || n < maxFrames); ++n) {
        Frame();
        if (!quit_) Pace();
    }
    return exitCode_;
}

void Player::Pace() {
    if (options_.fixedStep || clock_.targetFrameRate <= 0) return;
    const auto period = std::chrono::duration<double>(1.0 / clock_.targetFrameRate);
    // The period counts from the clock reading at the start of the frame, so work is part of it:
    // at 50 frames a second, 8 ms of work leaves about 12 ms of sleep. After an overrun the moment
    // has passed and there is no wait.
    const auto next = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
    std::this_thread::sleep_until(next);
}

void Player::RequestQuit(int code) {
    // The current frame still goes through its later stages. A second request replaces the exit
    // code.
    quit_ = true;
    exitCode_ = code;
}

int Player::AddHook(FramePhase phase, std::function<void()> work) {
    // Ids count up from 1 and are not reused. Hooks of one phase run in the order they were added.
    hooks_.push_back({nextHook_, phase, std::move(work)});
    return nextHook_++;
}

void Player::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Player::RunHooks(FramePhase phase) {
    // Goes by index and copies the work because a hook may add or remove hooks, which can move the
    // vector's storage and would invalidate iterators or destroy the function while it runs.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        const auto work = hooks_[i].work;
        // Caught for each hook, so one failure is logged and the later hooks still run.
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogException(e, "a frame hook");
        }
    }
}

void Player::SetFocus(bool hasFocus) {
    if (focused_ == hasFocus) return;
    // Stored before the broadcast, so handlers that ask for the focus see the new value.
    focused_ = hasFocus;
    world_->BroadcastFocus(hasFocus);
}

void Player::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->BroadcastPause(paused);
}

// ---- Time ------------------------------------------------------------------------------------

double Time::time() {
    return Player::Current().GetClock().inFixedStep ? Player::Current().GetClock().fixedTime
                                                    : Player::Current().GetClock().time;
}
float Time::deltaTime() {
    const auto& c = Player::Current().GetClock();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime * c.timeScale : c.deltaTime);
}
double Time::unscaledTime() { return Player::Current().GetClock().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(Player::Current().GetClock().unscaledDeltaTime); }
double Time::realtimeSinceStartup() { return Player::Current().GetClock().realtimeSinceStartup; }
double Time::fixedTime() { return Player::Current().GetClock().fixedTime; }
float Time::fixedDeltaTime() { return static_cast<float>(Player::Current().GetClock().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored; with a zero step the catch-up loop in Frame would never
    // advance.
    if (seconds > 0) Player::Current().GetClock().fixedDeltaTime = seconds;
}
float Time::timeScale() { return static_cast<float>(Player::Current().GetClock().timeScale); }
// A negative scale becomes 0, which halts scaled time and with it the fixed steps, while the
// unscaled clocks go on.
void Time::SetTimeScale(float scale) { Player::Current().GetClock().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return Player::Current().GetClock().frameCount; }

// ---- App -----------------------------------------------------------------------------

std::string App::persistentDataPath() { return Device::Info().persistentDataPath; }
std::string App::temporaryCachePath() { return Device::Info().temporaryCachePath; }
std::string App::streamingAssetsPath() { return Device::StreamingAssetsPath(); }
std::string App::dataPath() { return Device::DataPath(); }
RuntimePlatform App::platform() { return Device::Info().platform; }
bool App::isEditor() { return Device::Info().isEditor; }
std::string App::version() { return Device::Info().appVersion; }
std::string App::engineVersion() { return KORVANE_ENGINE_VERSION; }
// Uses TryCurrent so that it can answer with no player running, where queries that go through
// Current throw.
bool App::isPlaying() { return Player::TryCurrent() != nullptr; }
bool App::isFocused() { return Player::Current().HasFocus(); }
int32_t App::targetFrameRate() { return Player::Current().GetClock().targetFrameRate; }
// Stored unchecked: zero or less turns off the pause between frames, and with a fixed step means
// 60.
void App::SetTargetFrameRate(int32_t rate) { Player::Current().GetClock().targetFrameRate = rate; }
int64_t App::liveObjectCount() { return static_cast<int64_t>(HandleTable::Instance().LiveCount()); }
void App::Quit(int code) { Player::Current().RequestQuit(code); }

}  // namespace Engine
