#pragma once
/// The sound engine: banks of decoded sounds, game objects that emit them, and events posted on
/// those objects that play, loop, stop, pause, resume, mute and unmute; switches (per object) and
/// states (global) choose among sounds, game parameters scale their volume. It mixes through
/// OpenAL. Without a sound device it keeps time silently from `Update`, so effects still end;
/// with a loopback output it mixes into memory and keeps time by the samples rendered.
///
/// Main thread only. End-of-event notices are delivered from `Update`, never inside the post that
/// caused them. Posting an event of a loaded bank reads no file and decodes nothing: banks are
/// decoded when they load.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/vector.h"

namespace Engine {

KORVANE_ENUM(AudioResult, int32_t, Fail = 0, Success = 1, FileNotFound = 2, InvalidFile = 3, NotLoaded = 4,
             AlreadyLoaded = 5, UnknownId = 6, PathNotFound = 7);
KORVANE_ENUM(AudioOutputKind, int32_t, Device = 0, Loopback = 1, Silent = 2);
/// What an action on a playing id does.
KORVANE_ENUM(PlayingAction, int32_t, Stop = 0, Pause = 1, Resume = 2);

using SoundObjectId = uint64_t;  // a game object; 0 is the global scope
using PlayingId = uint32_t;      // one post; 0 means none

/// Callback flag of a post: the end of its event is noticed.
inline constexpr uint32_t kEndOfEvent = 1;

/// The notice of an ended post: the cookie given to the post, the notice type (kEndOfEvent) and
/// the playing id.
using EndOfEventCallback = std::function<void(uint64_t cookie, uint32_t type, PlayingId playing)>;

class SoundEngine {
public:
    /// Opens the output; a device that cannot be opened gives a silent engine.
    explicit SoundEngine(AudioOutputKind output = AudioOutputKind::Device, int loopbackRate = 48000);
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;
    ~SoundEngine();

    /// The engine of the running host, made on first use (on the device, or silent).
    static std::shared_ptr<SoundEngine> Instance();
    /// Puts another engine in its place (a headless host runs a silent one); null drops it.
    static void Install(std::shared_ptr<SoundEngine> engine);

    AudioOutputKind Output() const;

    // Banks: found by short name as "<name>.bnk" in the base paths, the earliest added first.
    AudioResult AddBasePath(const std::string& folder);
    /// Forgets the base paths, so that the next ones are searched in the order they are added.
    void ClearBasePaths();
    AudioResult LoadInitBank();
    AudioResult LoadBank(const std::string& name);
    AudioResult UnloadBank(const std::string& name);
    AudioResult ClearBanks();
    bool IsBankLoaded(const std::string& name) const;

    // Game objects
    void RegisterObject(SoundObjectId object, const std::string& name = {});
    void UnregisterObject(SoundObjectId object);
    bool IsRegistered(SoundObjectId object) const;
    /// A listener object hears what is posted on it at full level, wherever it stands.
    void RegisterListener(SoundObjectId object, uint32_t listenerId);
    /// Positions in world units; sounds of other objects are heard from the default listener.
    void SetPosition(SoundObjectId object, Vector3 position);
    void SetDefaultListener(SoundObjectId object);

    /// Returns the playing id, or 0 when the event is not loaded or the object is unknown.
    PlayingId PostEvent(uint32_t eventId, SoundObjectId object, uint32_t flags = 0, EndOfEventCallback callback = {},
                        uint64_t cookie = 0);
    void ExecuteActionOnPlayingId(PlayingAction action, PlayingId playing);
    void StopPlayingId(PlayingId playing);
    /// Stops every sound on the object (0: on every object).
    void StopAll(SoundObjectId object = 0);

    AudioResult SetSwitch(uint32_t group, uint32_t value, SoundObjectId object);
    AudioResult SetState(uint32_t group, uint32_t value);
    /// On object 0 the value holds for every object that has none of its own.
    AudioResult SetRtpcValue(uint32_t parameter, float value, SoundObjectId object = 0);

    /// Advances the silent clock by `seconds` (the loopback clock advances by rendering), takes
    /// ended voices back and delivers end-of-event notices.
    void Update(double seconds = 0);

    /// Loopback only: mixes `frames` frames into `out` (interleaved floats, `OutputChannels()`
    /// a frame).
    void Render(std::span<float> out);
    int OutputChannels() const;
    int OutputRate() const;

    // What is alive, for tests and the debug panel
    size_t VoiceCount() const;
    size_t PostCount() const;
    size_t PendingNotices() const;
    size_t SourcesInUse() const;

    /// Result names, for logs.
    static std::string ResultName(AudioResult result);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace Engine
