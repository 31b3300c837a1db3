/*
 * Turns a JSON description of sounds, events and game parameters into binary banks plus one JSON
 * index of their ids. BankPacker parses the description when constructed, and Pack then writes the
 * Init bank before the described ones, because that step also collects the switch and state values
 * their events are checked against. Ids of events, groups, values and parameters go through one
 * shared table, so a clash between two of them is refused wherever they stand. Results gather in
 * memory, and the overload with an output folder writes files only once the whole description has
 * been accepted.
 */
#include "sound_banks.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "core/format.h"
#include "core/json.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_decoder.h"
#include "packer.h"

namespace Korvane::Pack {

namespace {

namespace fs = std::filesystem;
using Engine::Json;

/// A range of play lengths in seconds.
struct Span {
    // The zeros are the starting point for an event: one that plays nothing keeps a length of 0 to
    // 0.
    double min = 0, max = 0;
};

// Good for a single Pack call, since that call moves the result out of the object and the id and
// group tables keep what it added.
class BankPacker {
public:
    explicit BankPacker(const fs::path& description)
        : file_(description.generic_string()), folder_(description.parent_path()) {
        std::ifstream in(description, std::ios::binary);
        if (!in) throw PackError(file_, "", "cannot be read");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            root_ = Json::Parse(text);
        } catch (const std::exception& error) {
            throw PackError(file_, "", std::string("is not JSON: ") + error.what());
        }
        if (!root_.IsObject()) throw PackError(file_, "", "is not a JSON object");
    }

    PackedSoundBanks Pack() {
        Json banks = Json::MakeArray();
        // Must come before any WriteBank: it fills known_ through Groups, and with known_ still
        // empty Action would refuse every play chosen by switch or state.
        banks.Push(WriteInit());
        const Json& list = root_["banks"];
        if (!list.IsObject()) throw PackError(file_, "banks", "is not an object of banks");
        for (const auto& [name, bank] : list.Members())
            banks.Push(WriteBank(name, bank));
        Json content = Json::MakeObject();
        content.Set("SoundBanks", std::move(banks));
        Json info = Json::MakeObject();
        info.Set("SoundBanksInfo", std::move(content));
        packed_.files[kSoundBanksInfoFile] = Engine::ToBytes(info.Dump(1));
        return std::move(packed_);
    }

private:
    // Gives the id of a name and records it. The same name may come again, as when two groups
    // share a value, and so may one that differs only in case; two otherwise different names with
    // one id throw, because the id alone could not tell them apart. The table keeps the first
    // spelling, which the message then quotes.
    uint32_t Id(const std::string& name, const std::string& member) {
        if (name.empty()) throw PackError(file_, member, "a name is empty");
        const uint32_t id = Engine::SoundId(name);
        auto [it, added] = ids_.emplace(id, name);
        if (!added && Lower(it->second) != Lower(name))
            throw PackError(file_, member, "'" + name + "' and '" + it->second + "' have the same id");
        return id;
    }

    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    }

    // The id goes into the index as decimal text, not as a JSON number.
    static Json Entry(uint32_t id, const std::string& name) {
        Json v = Json::MakeObject();
        v.Set("Id", std::to_string(id));
        v.Set("Name", name);
        return v;
    }

    // Builds the index entries for one kind of group, "switches" or "states", and keeps each
    // group's values in known_ under that same kind, where Action looks them up. The groups reach
    // only the index; nothing of them is put into Init.bnk.
    Json Groups(const char* kind, const char* itemsKey) {
        Json groups = Json::MakeArray();
        for (const auto& [group, values] : root_[kind].Members()) {
            const std::string member = std::string(kind) + "." + group;
            Json g = Entry(Id(group, member), group);
            Json items = Json::MakeArray();
            auto& known = known_[kind][group];
            for (const Json& v : values.Items()) {
                if (!v.IsString()) throw PackError(file_, member, "lists a value that is no name");
                items.Push(Entry(Id(v.AsString(), member), v.AsString()));
                known.push_back(v.AsString());
            }
            g.Set(itemsKey, std::move(items));
            groups.Push(std::move(g));
        }
        return groups;
    }

    Json WriteInit() {
        Engine::SoundBankData init;
        Json parameters = Json::MakeArray();
        for (const auto& [name, p] : root_["parameters"].Members()) {
            init.parameters.push_back({.id = Id(name, "parameters." + name),
                                       .defaultValue = float(p["default"].AsDouble(100)),
                                       .max = float(p["max"].AsDouble(100))});
            // Tested on the stored float, so a tiny positive number that rounds to 0 as a float is
            // refused too. The negated form also refuses NaN, which a test for <= 0 would let
            // through.
            if (!(init.parameters.back().max > 0))
                throw PackError(file_, "parameters." + name + ".max", "is not above 0");
            parameters.Push(Entry(init.parameters.back().id, name));
        }
        Json bank = Json::MakeObject();
        bank.Set("ShortName", "Init");
        bank.Set("SwitchGroups", Groups("switches", "Switches"));
        bank.Set("StateGroups", Groups("states", "States"));
        bank.Set("GameParameters", std::move(parameters));
        packed_.files["Init.bnk"] = Engine::WriteSoundBank(init);
        return bank;
    }

    Json WriteBank(const std::string& name, const Json& description) {
        const std::string at = "banks." + name;
        // Such a bank would replace the Init.bnk that WriteInit has already stored under the same
        // file name.
        if (name == "Init") throw PackError(file_, at, "the name Init is the parameters' own bank");
        Engine::SoundBankData bank;
        // Maps a sound's name to its index in bank.sounds. The vector below runs parallel to it:
        // lengths[i] is the play time of bank.sounds[i], so both must grow together.
        std::map<std::string, int32_t> sounds;
        std::vector<double> lengths;
        for (const auto& [sound, d] : description["sounds"].Members()) {
            const std::string member = at + ".sounds." + sound;
            Engine::SoundDefinition s{
                .name = sound, .bus = d["bus"].AsString(), .volume = float(d["volume"].AsDouble(1))};
            if (const std::string& p = d["parameter"].AsString(); !p.empty()) {
                // Checked against the description itself; WriteInit has already passed every
                // parameter name through Id, so the plain SoundId below is enough.
                if (!root_["parameters"].Contains(p))
                    throw PackError(file_, member + ".parameter", "'" + p + "' is no parameter");
                s.parameter = Engine::SoundId(p);
            }
            const fs::path path = folder_ / d["file"].AsString();
            std::ifstream in(path, std::ios::binary);
            // The empty name needs its own test: joined to folder_ it gives the folder itself,
            // which some platforms let a stream open.
            if (d["file"].AsString().empty() || !in)
                throw PackError(file_, member + ".file", "cannot read '" + d["file"].AsString() + "'");
            s.encoded.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            try {
                // Decoded only to learn the length and to reject a file that cannot be decoded;
                // the bank carries the encoded bytes as they were read.
                lengths.push_back(Engine::DecodeSound(s.encoded).Seconds());
            } catch (const std::exception& error) {
                throw PackError(file_, member + ".file", error.what());
            }
            // Taken before the push, so it is the index the sound is about to get: the third sound
            // gets 2.
            sounds[sound] = int32_t(bank.sounds.size());
            bank.sounds.push_back(std::move(s));
        }
        Json events = Json::MakeArray();
        for (const auto& [event, actions] : description["events"].Members()) {
            const std::string member = at + ".events." + event;
            Span span;
            bool infinite = false;
            auto& list = bank.events[Id(event, member)];
            // Each action widens the same span and may set infinite, so the duration below covers
            // the event as a whole.
            for (const Json& a : actions.Items())
                list.push_back(Action(a, member, sounds, lengths, span, infinite));
            Json e = Entry(Engine::SoundId(event), event);
            e.Set("DurationType", infinite ? "Infinite" : "OneShot");
            // One looping play makes the whole event Infinite, and then no durations are written
            // at all.
            if (!infinite) {
                e.Set("DurationMin", Engine::Format("{0}", float(span.min)));
                e.Set("DurationMax", Engine::Format("{0}", float(span.max)));
            }
            events.Push(std::move(e));
        }
        packed_.files[name + ".bnk"] = Engine::WriteSoundBank(bank);
        Json info = Json::MakeObject();
        info.Set("ShortName", name);
        info.Set("IncludedEvents", std::move(events));
        return info;
    }

    // Turns one described action into its bank form, with sounds given as indexes into this bank.
    // span and infinite are running results for the event, and only play actions change them.
    Engine::SoundEventAction Action(const Json& a, const std::string& member,
                                    const std::map<std::string, int32_t>& sounds, const std::vector<double>& lengths,
                                    Span& span, bool& infinite) {
        if (!a.IsObject()) throw PackError(file_, member, "an action is no object");
        auto sound = [&](const Json& v, const std::string& where) {
            // -1 stands for playing nothing; it is a valid choice for a case or the default and
            // counts as length 0 below.
            if (v.IsNull()) return int32_t(-1);
            auto it = sounds.find(v.AsString());
            if (it == sounds.end()) throw PackError(file_, where, "'" + v.AsString() + "' is no sound of this bank");
            return it->second;
        };
        Engine::SoundEventAction action;
        // These are looked for before play and in this order, so an object holding both "stop" and
        // "play" is a stop. A name added here must also be known to SoundActionOf, whose result is
        // dereferenced directly.
        for (const char* kind : {"stop", "pause", "resume", "mute", "unmute"}) {
            if (!a.Contains(kind)) continue;
            action.action = *Engine::SoundActionOf(kind);
            action.bus = a[kind].AsString();
            return action;
        }
        if (!a.Contains("play"))
            throw PackError(file_, member, "an action is none of play, stop, pause, resume, mute, unmute");
        action.loop = a["loop"].AsBool();
        const Json& play = a["play"];
        std::vector<int32_t> options;
        if (play.IsString()) {
            action.choice.sound = sound(play, member + ".play");
            options.push_back(action.choice.sound);
        } else {
            const bool bySwitch = play.Contains("switch");
            const char* kind = bySwitch ? "switches" : "states";
            const std::string group = play[bySwitch ? "switch" : "state"].AsString();
            // Indexing adds an empty list for an unknown group, so empty means unknown here; a
            // group described without values is refused in the same way.
            const auto& values = known_[kind][group];
            if (values.empty()) throw PackError(file_, member + ".play", "'" + group + "' is no switch or state group");
            action.choice.by = bySwitch ? Engine::SoundChoice::By::Switch : Engine::SoundChoice::By::State;
            action.choice.group = Engine::SoundId(group);
            for (const auto& [value, s] : play["cases"].Members()) {
                if (std::find(values.begin(), values.end(), value) == values.end())
                    throw PackError(file_, member + ".play.cases." + value, "is not a value of " + group);
                options.push_back(action.choice.cases[Engine::SoundId(value)] =
                                      sound(s, member + ".play.cases." + value));
            }
            // Until the group is set, or for a value without a case, the default plays (or nothing).
            action.choice.fallback = sound(play["default"], member + ".play.default");
            // The default counts towards the length like any case. With cases of 1.5 and 3 seconds
            // and a null default, the range becomes 0 to 3.
            options.push_back(action.choice.fallback);
        }
        infinite = infinite || action.loop;
        // The minimum starts far above any expected length so that the first option replaces it.
        Span mine{1e9, 0};
        for (int32_t o : options) {
            const double length = o >= 0 ? lengths[size_t(o)] : 0;
            mine = {std::min(mine.min, length), std::max(mine.max, length)};
        }
        // The actions are taken to run side by side, so the longest decides both ends: plays of 1
        // to 2 and 0.5 to 4 seconds give 1 to 4.
        if (!options.empty()) span = {std::max(span.min, mine.min), std::max(span.max, mine.max)};
        return action;
    }

    PackedSoundBanks packed_;
    std::string file_;
    fs::path folder_;
    Json root_;
    // From id to the first spelling seen, shared by the Init bank and all described banks.
    std::map<uint32_t, std::string> ids_;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> known_;  // kind -> group -> values
};

}  // namespace

PackedSoundBanks PackSoundBanks(const fs::path& description) { return BankPacker(description).Pack(); }

void PackSoundBanks(const fs::path& description, const fs::path& output) {
    fs::create_directories(output);
    // The loop keeps the temporary result alive, as it binds to a member of it. Packing finishes
    // before the first file is opened, so a bad description throws with no bank written, though
    // the output folder already exists.
    for (const auto& [name, bytes] : PackSoundBanks(description).files) {
        std::ofstream out(output / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw PackError((output / name).generic_string(), "", "cannot be written");
    }
}

}  // namespace Korvane::Pack
