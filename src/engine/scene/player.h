#pragma once
/// The player: it owns the world and pumps one frame at a time in the engine's order:
///
///   device input and messages from other threads; Start of new components; fixed steps; delayed
///   calls; Update; routines and tasks; animation, timelines and tweens; LateUpdate; drawing and
///   the overlay; end-of-frame waits; destruction.
///
/// `Time` and `Application` read it. With a fixed step, every frame advances the clocks by exactly
/// one frame at the target rate and nothing sleeps.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/world.h"

namespace Engine {

/// Where engine systems hook into the frame.
enum class FramePhase : uint8_t { Input, Animation, Render, Overlay, Count };

struct PlayerOptions {
    bool fixedStep = false;
};

/// The main thread's time on one frame, in seconds: the whole frame, and the part of it that drew
/// and presented (the render and overlay phases). The pause between frames is in neither.
struct FrameTiming {
    int64_t frame = 0;
    double seconds = 0;
    double drawingSeconds = 0;
};

class Player {
public:
    explicit Player(PlayerOptions options = {});
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    static Player& Current();
    static Player* TryCurrent();

    World& GetWorld() { return *world_; }

    /// Runs one frame.
    void Frame();
    /// Runs frames until a quit, or `maxFrames` of them when that is 0 or more; returns the exit code.
    int Run(int64_t maxFrames = -1);

    void RequestQuit(int code = 0);
    bool QuitRequested() const { return quit_; }
    int ExitCode() const { return exitCode_; }

    /// Adds work to a phase of every frame; returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> work);
    void RemoveHook(int id);
    /// Called after every frame with its timing; one observer at most, none to stop.
    void SetFrameObserver(std::function<void(const FrameTiming&)> observer) { frameObserver_ = std::move(observer); }

    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    bool HasFocus() const { return focused_; }
    bool Paused() const { return paused_; }

    // Clocks, read through Time
    struct Clock {
        double time = 0;
        double deltaTime = 0;
        double unscaledTime = 0;
        double unscaledDeltaTime = 0;
        double realtimeSinceStartup = 0;
        double fixedTime = 0;
        double fixedDeltaTime = 0.02;
        double fixedUnscaledTime = 0;
        double maximumDeltaTime = 1.0 / 3.0;
        double timeScale = 1;
        int64_t frameCount = 0;
        int32_t targetFrameRate = -1;
        bool inFixedStep = false;
    };
    Clock& GetClock() { return clock_; }

private:
    void AdvanceClock();
    void RunHooks(FramePhase phase);
    void Pace();

    PlayerOptions options_;
    std::unique_ptr<World> world_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastFrame_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> work;
    };
    std::vector<Hook> hooks_;
    std::function<void(const FrameTiming&)> frameObserver_;
    int nextHook_ = 1;
    bool quit_ = false;
    int exitCode_ = 0;
    bool focused_ = true;
    bool paused_ = false;
};

/// The frame clocks, in seconds.
class Time {
public:
    static double time();
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

/// The application: its run state, frame rate and folders.
class App {
public:
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static std::string streamingAssetsPath();
    static std::string dataPath();
    static RuntimePlatform platform();
    static bool isEditor();
    static std::string version();
    /// The engine's own version, which the build takes from the project.
    static std::string engineVersion();
    static bool isPlaying();
    static bool isFocused();
    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t rate);
    /// Scene objects and components alive in the process (every UI object holds one of each).
    static int64_t liveObjectCount();
    static void Quit(int code = 0);
};

}  // namespace Engine
