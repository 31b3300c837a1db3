#pragma once
/// A sound bank: encoded sounds and the events, switches, states and game parameters that choose
/// and shape them, in one file. Everything inside is addressed by 32-bit ids, the ids the
/// sound-bank info lists beside the names.
///
/// Layout, little-endian: "KSBK", u32 version (1), u32 index length, the index (JSON text), u32
/// sound count, then per sound u32 length and its encoded bytes (WAV or Ogg/Vorbis).
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace Engine {

/// A bank that cannot be read; the text names what is wrong.
class SoundBankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What one entry of an event does when the event is posted.
enum class SoundAction : uint8_t { Play, Stop, Pause, Resume, Mute, Unmute };

/// A sound, or a choice of sounds by a switch (per object) or a state (global).
struct SoundChoice {
    enum class By : uint8_t { Fixed, Switch, State };
    By by = By::Fixed;
    uint32_t group = 0;                 // switch or state group id
    int32_t sound = -1;                 // for Fixed; -1 plays nothing
    std::map<uint32_t, int32_t> cases;  // switch or state id -> sound index
    int32_t fallback = -1;              // when the current switch or state has no case
};

struct SoundEventAction {
    SoundAction action = SoundAction::Play;
    SoundChoice choice;  // Play
    bool loop = false;   // Play: until stopped
    std::string bus;     // Stop, Pause, Resume: only this bus (empty: all); Mute, Unmute: this bus
};

struct SoundDefinition {
    std::string name;
    std::string bus;         // mixing group, for stop, pause and mute by group
    float volume = 1;        // linear gain, 0..1
    uint32_t parameter = 0;  // game parameter whose value scales the gain (0: none)
    Bytes encoded;
};

struct GameParameterDefinition {
    uint32_t id = 0;
    float defaultValue = 100;
    float max = 100;  // the value that gives full gain; the gain is value / max, clamped to 0..1
};

struct SoundBankData {
    std::vector<SoundDefinition> sounds;
    std::map<uint32_t, std::vector<SoundEventAction>> events;
    std::vector<GameParameterDefinition> parameters;
};

/// Reads a bank; throws SoundBankError for anything malformed (decoding happens later).
SoundBankData ReadSoundBank(ByteSpan bytes);
Bytes WriteSoundBank(const SoundBankData& bank);

/// The id of a name as banks and the sound-bank info use it: 32-bit FNV-1a of the lower-cased
/// name, never 0.
uint32_t SoundId(std::string_view name);

std::string_view SoundActionName(SoundAction action);
std::optional<SoundAction> SoundActionOf(std::string_view name);

}  // namespace Engine
