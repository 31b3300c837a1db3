/*
 * Turns the bytes of a bank into SoundBankData and back. ReadSoundBank goes through the bytes
 * once, front to back, with a Reader that checks each length against what is left. The JSON index
 * comes first and creates the sounds without their data; the encoded bytes follow in the same
 * order and are filled in afterwards. WriteSoundBank produces the same layout, so a change to one
 * side needs its match on the other.
 */
#include "engine/audio/sound_bank.h"

#include <array>
#include <cctype>
#include <cstring>

#include "core/json.h"

namespace Engine {

namespace {

constexpr std::array<char, 4> kMagic{'K', 'S', 'B', 'K'};
constexpr uint32_t kVersion = 1;
// Indexed by the value of SoundAction, so the order must match the enum; a new action needs its
// name at the same place.
constexpr std::array<std::string_view, 6> kActionNames{"play", "stop", "pause", "resume", "mute", "unmute"};

// Reads forward over bytes it does not own, so they must outlive it and the parts it returns. The
// position at_ never passes the end.
class Reader {
public:
    explicit Reader(ByteSpan bytes) : bytes_(bytes) {}

    uint32_t U32() {
        ByteSpan b = Take(4);
        // Lowest byte first on any machine: 2C 01 00 00 gives 300.
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    ByteSpan Take(size_t count) {
        // Compares with the bytes left instead of adding to at_, so a huge count from the file
        // can't overflow the sum.
        if (count > bytes_.size() - at_) throw SoundBankError("the bank is cut short");
        ByteSpan part = bytes_.subspan(at_, count);
        at_ += count;
        return part;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    ByteSpan bytes_;
    size_t at_ = 0;
};

// The reverse of Reader::U32: 300 goes out as 2C 01 00 00.
void PutU32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t IdOf(const Json& v, std::string_view what) {
    // The range is checked in 64 bits before narrowing: 4294967295 passes and 4294967296 throws.
    // Null is no integer, so a missing id throws too.
    if (!v.IsInt() || v.AsInt() < 0 || v.AsInt() > int64_t(UINT32_MAX))
        throw SoundBankError(std::string(what) + " is not a 32-bit id");
    return static_cast<uint32_t>(v.AsInt());
}

int32_t SoundIndexOf(const Json& v, size_t soundCount) {
    // Null means no sound, the same as -1. With three sounds, -1 to 2 are accepted.
    if (v.IsNull()) return -1;
    if (!v.IsInt() || v.AsInt() < -1 || v.AsInt() >= int64_t(soundCount))
        throw SoundBankError("a sound index is out of range");
    return static_cast<int32_t>(v.AsInt());
}

SoundChoice ReadChoice(const Json& v, size_t soundCount) {
    SoundChoice choice;
    if (!v.IsObject()) throw SoundBankError("a play entry has no choice");
    const std::string& by = v["by"].AsString();
    // WriteChoice leaves "by" out for a fixed choice, so anything but these two words is read as
    // fixed.
    if (by == "switch" || by == "state") {
        choice.by = by == "switch" ? SoundChoice::By::Switch : SoundChoice::By::State;
        choice.group = IdOf(v["group"], "a group");
        // Each case is a pair of id and sound index; a later pair with the same id replaces the
        // earlier one.
        for (const Json& c : v["cases"].Items())
            choice.cases[IdOf(c[size_t(0)], "a case")] = SoundIndexOf(c[size_t(1)], soundCount);
        choice.fallback = SoundIndexOf(v["fallback"], soundCount);
    } else {
        choice.sound = SoundIndexOf(v["sound"], soundCount);
    }
    return choice;
}

Json WriteChoice(const SoundChoice& choice) {
    Json v = Json::MakeObject();
    if (choice.by == SoundChoice::By::Fixed) {
        v.Set("sound", choice.sound);
        return v;
    }
    v.Set("by", choice.by == SoundChoice::By::Switch ? "switch" : "state");
    v.Set("group", choice.group);
    Json cases = Json::MakeArray();
    // JSON object keys are strings, so the numeric id goes into a pair instead.
    for (const auto& [id, sound] : choice.cases) {
        Json c = Json::MakeArray();
        c.Push(id);
        c.Push(sound);
        cases.Push(std::move(c));
    }
    v.Set("cases", std::move(cases));
    v.Set("fallback", choice.fallback);
    return v;
}

std::vector<SoundEventAction> ReadActions(const Json& list, size_t soundCount) {
    std::vector<SoundEventAction> actions;
    for (const Json& a : list.Items()) {
        std::optional<SoundAction> kind = SoundActionOf(a["action"].AsString());
        if (!kind) throw SoundBankError("unknown event action \"" + a["action"].AsString() + "\"");
        SoundEventAction action{.action = *kind};
        // Other actions keep the default choice, which WriteIndex leaves out.
        if (*kind == SoundAction::Play) action.choice = ReadChoice(a["choice"], soundCount);
        action.loop = a["loop"].AsBool();
        action.bus = a["bus"].AsString();
        actions.push_back(std::move(action));
    }
    return actions;
}

// Holds everything but the encoded bytes, which WriteSoundBank appends in the order of this sounds
// array.
Json WriteIndex(const SoundBankData& bank) {
    Json sounds = Json::MakeArray();
    for (const SoundDefinition& s : bank.sounds) {
        Json v = Json::MakeObject();
        v.Set("name", s.name);
        v.Set("bus", s.bus);
        v.Set("volume", s.volume);
        v.Set("parameter", s.parameter);
        sounds.Push(std::move(v));
    }
    Json events = Json::MakeArray();
    for (const auto& [id, actions] : bank.events) {
        Json list = Json::MakeArray();
        for (const SoundEventAction& a : actions) {
            Json v = Json::MakeObject();
            v.Set("action", SoundActionName(a.action));
            if (a.action == SoundAction::Play) v.Set("choice", WriteChoice(a.choice));
            if (a.loop) v.Set("loop", true);
            if (!a.bus.empty()) v.Set("bus", a.bus);
            list.Push(std::move(v));
        }
        Json e = Json::MakeObject();
        e.Set("id", id);
        e.Set("actions", std::move(list));
        events.Push(std::move(e));
    }
    Json parameters = Json::MakeArray();
    for (const GameParameterDefinition& p : bank.parameters) {
        Json v = Json::MakeObject();
        v.Set("id", p.id);
        v.Set("default", p.defaultValue);
        v.Set("max", p.max);
        parameters.Push(std::move(v));
    }
    Json index = Json::MakeObject();
    index.Set("sounds", std::move(sounds));
    index.Set("events", std::move(events));
    index.Set("parameters", std::move(parameters));
    return index;
}

void ReadIndex(const Json& index, SoundBankData& bank) {
    if (!index.IsObject()) throw SoundBankError("the bank index is no object");
    for (const Json& s : index["sounds"].Items()) {
        bank.sounds.push_back({.name = s["name"].AsString(),
                               .bus = s["bus"].AsString(),
                               .volume = static_cast<float>(s["volume"].AsDouble(1)),
                               .parameter = IdOf(s["parameter"], "a sound's parameter")});
    }
    // Needs the full sound list, because its size is the bound for the indexes in the actions. A
    // repeated event id replaces the earlier list.
    for (const Json& e : index["events"].Items())
        bank.events[IdOf(e["id"], "an event id")] = ReadActions(e["actions"], bank.sounds.size());
    for (const Json& p : index["parameters"].Items()) {
        bank.parameters.push_back({.id = IdOf(p["id"], "a parameter id"),
                                   .defaultValue = static_cast<float>(p["default"].AsDouble(100)),
                                   .max = static_cast<float>(p["max"].AsDouble(100))});
        // Gain is value divided by max, so max must be positive. Written with a negation, the test
        // also rejects NaN.
        if (!(bank.parameters.back().max > 0)) throw SoundBankError("a parameter's max is not above 0");
    }
}

}  // namespace

SoundBankData ReadSoundBank(ByteSpan bytes) {
    Reader reader(bytes);
    ByteSpan magic = reader.Take(kMagic.size());
    if (std::memcmp(magic.data(), kMagic.data(), kMagic.size()) != 0) throw SoundBankError("not a sound bank");
    if (uint32_t version = reader.U32(); version != kVersion)
        throw SoundBankError("unknown bank version " + std::to_string(version));
    SoundBankData bank;
    const uint32_t indexLength = reader.U32();
    const Json index = [&] {
        try {
            return Json::Parse(AsText(reader.Take(indexLength)));
        } catch (const SoundBankError&) {
            // Passes on the reader's own error, which the handler below would otherwise report as
            // bad JSON.
            throw;
        } catch (const std::exception& error) {
            throw SoundBankError(std::string("the bank index is not JSON: ") + error.what());
        }
    }();
    ReadIndex(index, bank);
    // The count is stored twice and must agree, since the loop below runs over the sounds of the
    // index.
    if (reader.U32() != bank.sounds.size()) throw SoundBankError("the sound count does not match the index");
    for (SoundDefinition& sound : bank.sounds) {
        // The inner U32 reads the length first, so Take starts right behind it. The result only
        // views the input and is therefore copied.
        ByteSpan encoded = reader.Take(reader.U32());
        sound.encoded.assign(encoded.begin(), encoded.end());
    }
    if (!reader.AtEnd()) throw SoundBankError("the bank has bytes after its last sound");
    return bank;
}

Bytes WriteSoundBank(const SoundBankData& bank) {
    Bytes out(kMagic.begin(), kMagic.end());
    PutU32(out, kVersion);
    const std::string index = WriteIndex(bank).Dump();
    PutU32(out, static_cast<uint32_t>(index.size()));
    out.insert(out.end(), index.begin(), index.end());
    PutU32(out, static_cast<uint32_t>(bank.sounds.size()));
    for (const SoundDefinition& sound : bank.sounds) {
        PutU32(out, static_cast<uint32_t>(sound.encoded.size()));
        out.insert(out.end(), sound.encoded.begin(), sound.encoded.end());
    }
    return out;
}

uint32_t SoundId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        // The XOR comes before the multiplication, as FNV-1a requires; swapping them would change
        // the ids and no longer match existing banks.
        hash ^= static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    // Id 0 stands for none, as in a sound's parameter, so a hash of 0 becomes 1.
    return hash == 0 ? 1 : hash;
}

std::string_view SoundActionName(SoundAction action) { return kActionNames[static_cast<size_t>(action)]; }

// The match is exact: "play" gives Play, while "Play" gives nullopt, which ReadActions turns into
// an error.
std::optional<SoundAction> SoundActionOf(std::string_view name) {
    for (size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<SoundAction>(i);
    return std::nullopt;
}

}  // namespace Engine
