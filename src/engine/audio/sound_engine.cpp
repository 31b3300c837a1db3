/*
 * Turns posted events into voices, and ended voices into notices. `PostEvent` finds the event in
 * the loaded banks, records a post and runs the event's actions; a Play action starts a voice that
 * points at its sound and counts toward its post. Stopping only marks a voice as ended. `Reap`
 * then gives its source back and lowers the post's count, and at zero the post is removed, leaving
 * a notice for `Update` if one was asked for. Code that marks voices must therefore run `Reap`
 * afterwards, and a bank's voices must be gone before the bank is.
 */
#include "engine/audio/sound_engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_decoder.h"
#include "engine/scene/log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

/// A sound of a loaded bank, decoded and in an output buffer.
struct LoadedSound {
    std::string name;
    std::string bus;
    float volume = 1;
    // 0 means no parameter, so the volume is used as it is.
    uint32_t parameter = 0;
    uint32_t buffer = 0;
    double seconds = 0;
};

struct LoadedBank {
    std::string name;
    // Not changed after decoding: voices keep pointers to these elements, which growth would
    // invalidate.
    std::vector<LoadedSound> sounds;
    std::map<uint32_t, std::vector<SoundEventAction>> events;
    std::vector<GameParameterDefinition> parameters;
};

struct SoundObject {
    std::string name;
    Vector3 position;
    bool listener = false;
    // Switch group to the value last set on this object. It is read when a sound is chosen, so a
    // change leaves running voices alone.
    std::map<uint32_t, uint32_t> switches;
    std::map<uint32_t, float> parameters;
};

struct Voice {
    PlayingId post = 0;
    SoundObjectId object = 0;
    // Borrowed from the bank, whose release ends the voice first.
    const LoadedSound* sound = nullptr;
    uint32_t source = 0;  // 0: keeps time silently
    bool loop = false;
    bool paused = false;
    // Marks the voice for `Reap`; until then it still counts in its post.
    bool ended = false;
    double remaining = 0;  // seconds, for a voice without a source
};

struct Post {
    SoundObjectId object = 0;
    uint32_t flags = 0;
    EndOfEventCallback callback;
    uint64_t cookie = 0;
    // Voices not yet reaped. The post is over when this falls to 0.
    size_t voices = 0;
};

struct Notice {
    EndOfEventCallback callback;
    uint64_t cookie = 0;
    PlayingId playing = 0;
};

const std::string kInitBank = "Init";

}  // namespace

struct SoundEngine::State {
    std::unique_ptr<AudioOutput> output;
    std::vector<std::string> basePaths;
    std::vector<std::unique_ptr<LoadedBank>> banks;  // in load order
    std::map<SoundObjectId, SoundObject> objects;
    std::map<uint32_t, uint32_t> states;
    std::map<uint32_t, float> globalParameters;
    std::set<std::string> mutedBuses;
    std::vector<Voice> voices;
    std::map<PlayingId, Post> posts;
    std::vector<Notice> notices;
    PlayingId nextPlaying = 1;
    double renderedSeconds = 0;  // loopback time not yet given to silent voices
    SoundObjectId defaultListener = 0;

    const LoadedBank* FindBank(const std::string& name) const {
        for (const auto& bank : banks)
            if (bank->name == name) return bank.get();
        return nullptr;
    }

    /// The first loaded bank that holds the event.
    const std::vector<SoundEventAction>* FindEvent(uint32_t id, const LoadedBank** owner) const {
        // The owner is handed back with the actions because their sound indices refer to that
        // bank's own list.
        for (const auto& bank : banks) {
            if (auto it = bank->events.find(id); it != bank->events.end()) {
                *owner = bank.get();
                return &it->second;
            }
        }
        return nullptr;
    }

    const GameParameterDefinition* FindParameter(uint32_t id) const {
        for (const auto& bank : banks)
            for (const GameParameterDefinition& p : bank->parameters)
                if (p.id == id) return &p;
        return nullptr;
    }

    // Gives a factor from 0 to 1: the object's own value, else the global one, else the default,
    // divided by the maximum. With a maximum of 100, a global value of 40 and an own value of 25,
    // this object gets 0.25 and the others 0.4. A parameter without a definition counts as 100 of
    // 100, so it changes nothing until a value is set.
    float ParameterGain(uint32_t id, SoundObjectId object) const {
        if (id == 0) return 1;
        const GameParameterDefinition* definition = FindParameter(id);
        float value = definition ? definition->defaultValue : 100;
        const float max = definition ? definition->max : 100;
        if (auto o = objects.find(object); o != objects.end())
            if (auto p = o->second.parameters.find(id); p != o->second.parameters.end())
                return std::clamp(p->second / max, 0.f, 1.f);
        if (auto g = globalParameters.find(id); g != globalParameters.end()) value = g->second;
        return std::clamp(value / max, 0.f, 1.f);
    }

    // A muted bus silences a voice without ending it, so it keeps its time and can be heard again.
    // Otherwise a volume of 0.8 with the parameter at half its maximum gives 0.4.
    float GainOf(const Voice& v) const {
        if (mutedBuses.contains(v.sound->bus)) return 0;
        return v.sound->volume * ParameterGain(v.sound->parameter, v.object);
    }

    // Playing voices do not follow changes by themselves. Whatever alters an input of `GainOf`, be
    // it muted buses, parameter values or the loaded definitions, has to call this afterwards.
    void RefreshGains() {
        for (const Voice& v : voices)
            output->SetGain(v.source, GainOf(v));
    }

    // Read once, when a voice starts: an object made a listener later changes only the voices
    // started after that.
    bool Heard(SoundObjectId object) const {
        auto it = objects.find(object);
        return object == 0 || (it != objects.end() && it->second.listener);
    }

    // Picks an index into the bank's sounds. A group that was never set, or a value without a
    // case, takes the fallback. With the single case 7 to sound 2 and a fallback of -1, value 7
    // picks sound 2 and value 9 gives -1, which `Run` takes as nothing to play.
    int32_t Choose(const SoundChoice& choice, SoundObjectId object) const {
        if (choice.by == SoundChoice::By::Fixed) return choice.sound;
        std::optional<uint32_t> current;
        if (choice.by == SoundChoice::By::State) {
            if (auto it = states.find(choice.group); it != states.end()) current = it->second;
        } else if (auto o = objects.find(object); o != objects.end()) {
            if (auto it = o->second.switches.find(choice.group); it != o->second.switches.end()) current = it->second;
        }
        if (current)
            if (auto c = choice.cases.find(*current); c != choice.cases.end()) return c->second;
        return choice.fallback;
    }

    // The post must already be recorded, or the count at the end would go to a new, empty entry.
    void StartVoice(PlayingId playing, SoundObjectId object, const LoadedSound& sound, bool loop) {
        Voice v{.post = playing, .object = object, .sound = &sound, .loop = loop, .remaining = sound.seconds};
        v.source = output->AcquireSource();
        const auto o = objects.find(object);
        // Object 0 is never in the map, so its voices start at the origin.
        const Vector3 position = o != objects.end() ? o->second.position : Vector3{};
        output->Start(v.source, sound.buffer, loop, Heard(object), position, GainOf(v));
        voices.push_back(v);
        ++posts[playing].voices;
    }

    // Ended voices are passed over, so nothing acts on them again before `Reap`. Object 0 and an
    // empty bus each match everything: object 0 with a named bus reaches that bus on every object.
    template <class Fn>
    void ForVoices(SoundObjectId object, const std::string& bus, Fn&& fn) {
        for (Voice& v : voices)
            if (!v.ended && (object == 0 || v.object == object) && (bus.empty() || v.sound->bus == bus)) fn(v);
    }

    // Stop only sets the mark, because callers are looping over `voices` and an erase here would
    // break their loop.
    void Apply(PlayingAction action, Voice& v) {
        switch (action) {
            case PlayingAction::Stop:
                v.ended = true;
                break;
            case PlayingAction::Pause:
                // Pauses do not add up: after two of them a single resume is enough.
                if (!v.paused) output->Pause(v.source);
                v.paused = true;
                break;
            case PlayingAction::Resume:
                if (v.paused) output->Resume(v.source);
                v.paused = false;
                break;
        }
    }

    // Runs one action of an event. Stop, Pause and Resume also reach voices of earlier posts on
    // the object, and those that an earlier action of the same event has just started.
    void Run(const SoundEventAction& a, const LoadedBank& bank, PlayingId playing, SoundObjectId object) {
        switch (a.action) {
            case SoundAction::Play:
                if (int32_t sound = Choose(a.choice, object); sound >= 0)
                    StartVoice(playing, object, bank.sounds[size_t(sound)], a.loop);
                break;
            case SoundAction::Stop:
                ForVoices(object, a.bus, [&](Voice& v) { Apply(PlayingAction::Stop, v); });
                break;
            case SoundAction::Pause:
                ForVoices(object, a.bus, [&](Voice& v) { Apply(PlayingAction::Pause, v); });
                break;
            case SoundAction::Resume:
                ForVoices(object, a.bus, [&](Voice& v) { Apply(PlayingAction::Resume, v); });
                break;
            // Muting works on the bus for the whole engine; the object of the post plays no part.
            case SoundAction::Mute:
            case SoundAction::Unmute:
                if (a.action == SoundAction::Mute)
                    mutedBuses.insert(a.bus);
                else
                    mutedBuses.erase(a.bus);
                RefreshGains();
                break;
        }
    }

    /// A post whose voices have all ended is over: its notice waits for the next update.
    void EndPost(std::map<PlayingId, Post>::iterator it) {
        Post& post = it->second;
        // Both the flag and a callback are needed; without either the post ends unannounced.
        if ((post.flags & kEndOfEvent) && post.callback)
            notices.push_back({std::move(post.callback), post.cookie, it->first});
        // Erased last, since the notice takes its callback, cookie and id from this entry.
        posts.erase(it);
    }

    // A voice with a source ends when the output reports it stopped; one without counts down. A
    // silent sound of 0.5 seconds, updated by 0.2 each time, goes to 0.3, 0.1 and then below 0, so
    // it ends on the third update. A loop ends neither way and needs a stop.
    void Advance(double seconds) {
        for (Voice& v : voices) {
            // Skipping paused voices freezes the countdown of the silent ones.
            if (v.ended || v.paused) continue;
            if (v.source)
                v.ended = !v.loop && output->Stopped(v.source);
            else if (!v.loop)
                v.ended = (v.remaining -= seconds) <= 0;
        }
    }

    // Takes the ended voices out and keeps the rest in order. A post with two voices goes from 2
    // to 1 to 0 and ends with the second, even when both leave in the same call.
    void Reap() {
        auto ended = std::stable_partition(voices.begin(), voices.end(), [](const Voice& v) { return !v.ended; });
        std::vector<Voice> gone(std::make_move_iterator(ended), std::make_move_iterator(voices.end()));
        voices.erase(ended, voices.end());
        for (const Voice& v : gone) {
            output->ReleaseSource(v.source);
            auto post = posts.find(v.post);
            if (post != posts.end() && --post->second.voices == 0) EndPost(post);
        }
    }

    PlayingId TakePlayingId() {
        PlayingId id = nextPlaying++;
        // Skips 0, which means no post: 4294967295 is followed by 1.
        if (nextPlaying == 0) nextPlaying = 1;
        return id;
    }

    // Builds the whole bank before it joins the list. `DecodeSound` throws on a sound it cannot
    // read, and `LoadBank` then reports an invalid file with no half-loaded bank in the list.
    std::unique_ptr<LoadedBank> Decode(const std::string& name, const SoundBankData& data) {
        auto bank = std::make_unique<LoadedBank>();
        bank->name = name;
        bank->events = data.events;
        bank->parameters = data.parameters;
        // The order is kept, because events refer to sounds by index.
        for (const SoundDefinition& s : data.sounds) {
            DecodedSound decoded = DecodeSound(s.encoded);
            bank->sounds.push_back({.name = s.name,
                                    .bus = s.bus,
                                    .volume = std::clamp(s.volume, 0.f, 1.f),
                                    .parameter = s.parameter,
                                    .buffer = output->CreateBuffer(decoded),
                                    .seconds = decoded.Seconds()});
        }
        return bank;
    }

    // Voices are matched by the address of their sound, so a sound of the same name from another
    // bank plays on.
    void Release(LoadedBank& bank) {
        for (Voice& v : voices)
            for (const LoadedSound& s : bank.sounds)
                if (v.sound == &s) v.ended = true;
        // Sources go back before the buffers are deleted, as OpenAL refuses to delete a buffer
        // that is still attached to a source.
        Reap();
        for (const LoadedSound& s : bank.sounds)
            output->DeleteBuffer(s.buffer);
    }
};

SoundEngine::SoundEngine(AudioOutputKind output, int loopbackRate) : state_(std::make_unique<State>()) {
    state_->output = AudioOutput::Open(output, loopbackRate);
}

// Runs while the output still exists, since unloading gives back sources and buffers. Notices
// queued by it are not delivered, as no update follows.
SoundEngine::~SoundEngine() { ClearBanks(); }

namespace {

std::shared_ptr<SoundEngine>& Installed() {
    static std::shared_ptr<SoundEngine> engine;  // closes the device at exit
    return engine;
}

}  // namespace

// After `Install(nullptr)` the next call makes a new default engine. Code that must not bring one
// back should hold its own pointer, as `SoundEmitter` does.
std::shared_ptr<SoundEngine> SoundEngine::Instance() {
    if (!Installed()) Installed() = std::make_shared<SoundEngine>();
    return Installed();
}

// The previous engine closes here unless something else, such as a `SoundInitializer`, still
// shares it.
void SoundEngine::Install(std::shared_ptr<SoundEngine> engine) { Installed() = std::move(engine); }

AudioOutputKind SoundEngine::Output() const { return state_->output->Kind(); }

AudioResult SoundEngine::AddBasePath(const std::string& folder) {
    std::error_code error;
    // The error code overload turns a failed lookup into "not a directory" instead of an
    // exception.
    if (folder.empty() || !fs::is_directory(folder, error)) return AudioResult::PathNotFound;
    // Adding a folder again succeeds and keeps its earlier place. The text is compared, so "audio"
    // and "audio/" are two entries.
    if (std::find(state_->basePaths.begin(), state_->basePaths.end(), folder) == state_->basePaths.end())
        state_->basePaths.push_back(folder);
    return AudioResult::Success;
}

void SoundEngine::ClearBasePaths() { state_->basePaths.clear(); }

AudioResult SoundEngine::LoadInitBank() { return LoadBank(kInitBank); }

AudioResult SoundEngine::LoadBank(const std::string& name) {
    if (state_->FindBank(name)) return AudioResult::AlreadyLoaded;
    // A bank is a short name, never a path: it cannot reach outside the base paths.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return AudioResult::FileNotFound;
    fs::path file;
    for (const std::string& base : state_->basePaths) {
        std::error_code error;
        if (fs::path candidate = fs::path(base) / (name + ".bnk"); fs::is_regular_file(candidate, error)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) return AudioResult::FileNotFound;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        state_->banks.push_back(state_->Decode(name, ReadSoundBank(bytes)));
    } catch (const std::exception& error) {
        Debug::LogError("Sound bank \"" + name + "\" (" + file.generic_string() +
                        ") cannot be loaded: " + error.what());
        return AudioResult::InvalidFile;
    }
    // The new bank may define a parameter that playing voices already use, which changes its
    // maximum or default.
    state_->RefreshGains();
    return AudioResult::Success;
}

AudioResult SoundEngine::UnloadBank(const std::string& name) {
    auto& banks = state_->banks;
    auto it = std::find_if(banks.begin(), banks.end(), [&](const auto& b) { return b->name == name; });
    if (it == banks.end()) return AudioResult::NotLoaded;
    state_->Release(**it);
    banks.erase(it);
    // Parameters this bank defined now use another bank's definition, or 100 as both maximum and
    // default.
    state_->RefreshGains();
    return AudioResult::Success;
}

AudioResult SoundEngine::ClearBanks() {
    // Unloads the latest bank first. The name passed belongs to the bank being removed, so
    // `UnloadBank` must not use it after the erase.
    while (!state_->banks.empty())
        UnloadBank(state_->banks.back()->name);
    return AudioResult::Success;
}

bool SoundEngine::IsBankLoaded(const std::string& name) const { return state_->FindBank(name) != nullptr; }

void SoundEngine::RegisterObject(SoundObjectId object, const std::string& name) {
    // 0 is the global scope and is not registered. Registering an object again changes only its
    // name; position, switches and listener mark stay.
    if (object != 0) state_->objects[object].name = name;
}

void SoundEngine::UnregisterObject(SoundObjectId object) {
    // This also turns away 0, for which `StopAll` would silence every object.
    if (!state_->objects.contains(object)) return;
    StopAll(object);
    state_->objects.erase(object);
    if (state_->defaultListener == object) state_->defaultListener = 0;
}

bool SoundEngine::IsRegistered(SoundObjectId object) const { return state_->objects.contains(object); }

void SoundEngine::RegisterListener(SoundObjectId object, uint32_t /*listenerId*/) {
    // The object must be registered first. The mark lasts until the object is unregistered.
    if (auto it = state_->objects.find(object); it != state_->objects.end()) it->second.listener = true;
}

void SoundEngine::SetPosition(SoundObjectId object, Vector3 position) {
    auto it = state_->objects.find(object);
    if (it == state_->objects.end()) return;
    it->second.position = position;
    if (object == state_->defaultListener) state_->output->SetListenerPosition(position);
    // A listener's voices do not depend on where it stands, so they are not moved.
    if (it->second.listener) return;
    for (const Voice& v : state_->voices)
        if (v.object == object) state_->output->SetPosition(v.source, position);
}

void SoundEngine::SetDefaultListener(SoundObjectId object) {
    // The id is kept even for an object not yet registered: the listener sits at the origin until
    // that object is given a position.
    state_->defaultListener = object;
    auto it = state_->objects.find(object);
    state_->output->SetListenerPosition(it != state_->objects.end() ? it->second.position : Vector3{});
}

PlayingId SoundEngine::PostEvent(uint32_t eventId, SoundObjectId object, uint32_t flags, EndOfEventCallback callback,
                                 uint64_t cookie) {
    const LoadedBank* bank = nullptr;
    const std::vector<SoundEventAction>* actions = state_->FindEvent(eventId, &bank);
    // A refused post takes no id, and its callback is not called.
    if (!actions || (object != 0 && !state_->objects.contains(object))) return 0;
    const PlayingId playing = state_->TakePlayingId();
    // Recorded before the actions run, so that the voices they start have a count to add to.
    state_->posts[playing] = {.object = object, .flags = flags, .callback = std::move(callback), .cookie = cookie};
    for (const SoundEventAction& a : *actions)
        state_->Run(a, *bank, playing, object);
    state_->Reap();  // voices stopped by the event itself
    // An event that started nothing, such as one that only stops a bus, is over at once. If `Reap`
    // has already ended the post, the lookup fails and it is not ended twice.
    if (auto it = state_->posts.find(playing); it != state_->posts.end() && it->second.voices == 0) state_->EndPost(it);
    return playing;
}

void SoundEngine::ExecuteActionOnPlayingId(PlayingAction action, PlayingId playing) {
    // The id of a finished post matches no voice, so the call does nothing.
    for (Voice& v : state_->voices)
        if (v.post == playing && !v.ended) state_->Apply(action, v);
    if (action == PlayingAction::Stop) state_->Reap();  // silent at once; the notice waits for the update
}

void SoundEngine::StopPlayingId(PlayingId playing) { ExecuteActionOnPlayingId(PlayingAction::Stop, playing); }

void SoundEngine::StopAll(SoundObjectId object) {
    state_->ForVoices(object, {}, [&](Voice& v) { state_->Apply(PlayingAction::Stop, v); });
    state_->Reap();
}

AudioResult SoundEngine::SetSwitch(uint32_t group, uint32_t value, SoundObjectId object) {
    auto it = state_->objects.find(object);
    if (it == state_->objects.end()) return AudioResult::UnknownId;
    it->second.switches[group] = value;
    return AudioResult::Success;
}

AudioResult SoundEngine::SetState(uint32_t group, uint32_t value) {
    // States need no registration, so one set before its bank is loaded applies once the bank's
    // events are posted.
    state_->states[group] = value;
    return AudioResult::Success;
}

// Values are stored as given and limited only when the gain is worked out: 150 with a maximum of
// 100 sounds like 100.
AudioResult SoundEngine::SetRtpcValue(uint32_t parameter, float value, SoundObjectId object) {
    if (object == 0) {
        state_->globalParameters[parameter] = value;
    } else if (auto it = state_->objects.find(object); it != state_->objects.end()) {
        it->second.parameters[parameter] = value;
    } else {
        return AudioResult::UnknownId;
    }
    state_->RefreshGains();
    return AudioResult::Success;
}

void SoundEngine::Update(double seconds) {
    // Loopback ignores the caller's time and takes what `Render` has added up, resetting it so
    // that nothing is counted twice.
    if (Output() == AudioOutputKind::Loopback) seconds = std::exchange(state_->renderedSeconds, 0);
    state_->Advance(seconds);
    state_->Reap();
    // The list is taken out before the loop because a callback may post or stop events. Notices
    // queued that way go into the emptied list and wait for the next update.
    std::vector<Notice> due = std::exchange(state_->notices, {});
    for (Notice& notice : due) {
        // An exception from one callback is logged, and the remaining notices still go out.
        try {
            notice.callback(notice.cookie, kEndOfEvent, notice.playing);
        } catch (const std::exception& error) {
            Debug::LogException(error, "end-of-event notice");
        }
    }
}

void SoundEngine::Render(std::span<float> out) {
    // Outputs other than loopback leave the buffer silent.
    std::fill(out.begin(), out.end(), 0.f);
    if (Output() != AudioOutputKind::Loopback) return;
    state_->output->Render(out);
    // With 2 channels at a rate of 48000, 960 floats are 480 frames, or 0.01 seconds.
    const size_t frames = out.size() / size_t(OutputChannels());  // samples of every channel
    state_->renderedSeconds += double(frames) / OutputRate();
}

int SoundEngine::OutputChannels() const { return state_->output->Channels(); }

int SoundEngine::OutputRate() const { return state_->output->Rate(); }

size_t SoundEngine::VoiceCount() const { return state_->voices.size(); }

size_t SoundEngine::PostCount() const { return state_->posts.size(); }

size_t SoundEngine::PendingNotices() const { return state_->notices.size(); }

size_t SoundEngine::SourcesInUse() const { return state_->output->SourcesInUse(); }

std::string SoundEngine::ResultName(AudioResult result) { return EnumName(result); }

}  // namespace Engine
