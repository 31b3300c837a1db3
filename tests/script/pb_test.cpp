/// The "pb" module against the schemas in proto/: conversions of every field kind, the options,
/// the queries on types and the errors a script can run into.
#include <fstream>
#include <sstream>

#include "script/lua_fixture.h"

namespace Engine::Script {
namespace {

// Binary mode keeps the descriptor bytes as they are on platforms that translate line ends.
std::string ReadDescriptors() {
    std::ifstream in(KORVANE_TEST_DESCRIPTORS, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Pb : public LuaFixture {
protected:
    // pb and descriptors become globals because each Run is a chunk of its own and would not see
    // another's locals. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        SetGlobal("descriptors", ReadDescriptors());
        ASSERT_TRUE(Run("pb = require 'pb'; assert(pb.load(descriptors))"));
    }
};

// The friend is compared by hand and removed first, because its decoded form is filled with
// defaults that the short table lacks. 1 / 3 has no exact binary form, so its equality shows that
// score keeps full double precision. The blob has zero bytes at both ends and a byte that is not
// valid UTF-8.
TEST_F(Pb, RoundTripsEveryFieldKind) {
    // In the second round trip phone stands before email in the table and still wins, so the order
    // written in the script does not decide. The integer 3 must come back as a float, which only
    // math.type can tell, as 3 == 3.0 in Lua.
    EXPECT_TRUE(Run(R"lua(
        local player = {
            i32 = -5, i64 = 1 << 40, u32 = 4000000000, u64 = 12, s32 = -7, s64 = -(1 << 50),
            f32 = 4294967295, f64 = 99, sf32 = -2147483648, sf64 = -3,
            flag = true, ratio = 0.5, score = 1 / 3, name = "Ärger", blob = "\0\1\255\0",
            color = "RED", stats = { level = 3, exp = 2.25 },
            items = { { id = 1, name = "sword" }, { id = 2, name = "" } },
            packed = { 1, -1, 300 }, unpacked = { 4, 5 }, tags = { "a", "b", "a" },
            scores = { alice = 10, bob = -(1 << 60) },
            inventory = { [7] = { id = 70, name = "shield" }, [-1] = { id = 0, name = "none" } },
            email = "a@b.c", colors = { "GREEN", "RED" },
            friend = { name = "bo", friend = { i32 = 1 } },
        }
        local decoded = pb.decode("game.Player", pb.encode(".game.Player", player))
        assert(decoded.phone == nil, "only the set member of a oneof appears")
        assert(decoded.friend.friend.stats == nil, "an absent message stays nil")
        decoded.friend = nil
        player.friend = nil
        same(decoded, player)

        player = pb.decode(".game.Player", pb.encode("game.Player", { phone = 5, email = "x", ratio = 3 }))
        assert(player.email == nil and player.phone == 5, "the later member of a oneof wins")
        assert(math.type(player.ratio) == "float" and player.ratio == 3.0)
    )lua"));
}

// Lua integers are signed, so the unsigned value 2^64 - 1 appears as -1. Its encoding starts with
// tag 20, which is field 4 as a varint (4 << 3 | 0). Nine FF bytes then carry 7 bits each, 63 in
// all, and the final 01 carries the last one.
TEST_F(Pb, KeepsSixtyFourBitIntegersExact) {
    // The limits are tested right at the edge: 1 << 31 is 2147483648, one more than int32 holds.
    // 2.0^63 fits u64 and shows up as math.mininteger, while 2.0^64 fits no 64-bit kind. A
    // negative number is refused for u32 although u64 takes -1 as a bit pattern.
    EXPECT_TRUE(Run(R"lua(
        local extremes = {
            i64 = math.mininteger, s64 = math.maxinteger, sf64 = math.mininteger,
            u64 = -1, f64 = math.mininteger,
        }
        local p = pb.decode("game.Player", pb.encode("game.Player", extremes))
        assert(p.i64 == math.mininteger and p.s64 == math.maxinteger and p.sf64 == math.mininteger)
        assert(p.u64 == -1 and p.f64 == math.mininteger, "uint64 above 2^63 keeps its 64 bits")
        assert(pb.tohex(pb.encode("game.Player", { u64 = -1 })) == "20 FF FF FF FF FF FF FF FF FF 01")

        -- An integral float is taken for an integer, up to 2^64 for the unsigned kinds.
        p = pb.decode("game.Player", pb.encode("game.Player", { i32 = 3.0, u64 = 2.0^63, i64 = -2.0^63 }))
        assert(math.type(p.i32) == "integer" and p.i32 == 3)
        assert(p.u64 == math.mininteger and p.i64 == math.mininteger)

        raises("game.Player.i32", pb.encode, "game.Player", { i32 = 1.5 })
        raises("no integer representation", pb.encode, "game.Player", { i64 = 2.0^64 })
        raises("out of range for int32", pb.encode, "game.Player", { i32 = 1 << 31 })
        raises("out of range for uint32", pb.encode, "game.Player", { u32 = -1 })
    )lua"));
}

// Names and numbers must encode to the same bytes: RED is 1 and GREEN is 2. The number 7 has no
// name, so it passes through both ways as a number, whereas an unknown name cannot be encoded. The
// option also governs defaults, which is why the empty Settings gives 2 for its color.
TEST_F(Pb, GivesEnumsAsNamesOrNumbers) {
    // pb.enum answers an unknown name or number with nil, but raises when the enum type itself is
    // unknown.
    EXPECT_TRUE(Run(R"lua(
        local bytes = pb.encode("game.Player", { color = "GREEN", colors = { 1, "GREEN", 7 } })
        assert(bytes == pb.encode("game.Player", { color = 2, colors = { "RED", 2, 7 } }))
        same(pb.decode("game.Player", bytes).colors, { "RED", "GREEN", 7 })

        pb.option("enum_as_value")
        local p = pb.decode("game.Player", bytes)
        assert(p.color == 2 and p.colors[2] == 2)
        assert(pb.decode("game.legacy.Settings", "").color == 2)
        pb.option("enum_as_name")
        assert(pb.decode("game.Player", bytes).color == "GREEN")

        raises("'BLUE' is no value of game.Color", pb.encode, "game.Player", { color = "BLUE" })
        assert(pb.enum("game.Color", "GREEN") == 2 and pb.enum(".game.Color", 1) == "RED")
        assert(pb.enum("game.Color", "BLUE") == nil and pb.enum("game.Color", 9) == nil)
        raises("unknown enum type 'game.Colour'", pb.enum, "game.Colour", 1)
    )lua"));
}

// Absent scalars get a default, repeated fields and maps an empty table, while messages and oneof
// members stay nil. Settings declares defaults of its own, such as 7 for volume. Its version is a
// required field, yet decoding empty data gives 0 and no error.
TEST_F(Pb, FillsAbsentFieldsWithDefaultsUnlessAskedNotTo) {
    // With defaults off, a oneof member set to 0 still counts as present, but name set to "" does
    // not. In Settings the volume of 7 remains even though it equals its declared default, because
    // it was set.
    EXPECT_TRUE(Run(R"lua(
        local p = pb.decode("game.Player", "")
        assert(p.i32 == 0 and p.u64 == 0 and p.name == "" and p.blob == "" and p.flag == false)
        assert(math.type(p.score) == "float" and p.color == "COLOR_NONE")
        assert(p.stats == nil and p.email == nil and p.phone == nil)
        same(p.items, {}) same(p.scores, {}) same(p.packed, {})
        local s = pb.decode("game.legacy.Settings", "")
        assert(s.volume == 7 and s.locale == "en" and s.color == "GREEN" and s.version == 0)

        pb.option("no_default_values")
        p = pb.decode("game.Player", pb.encode("game.Player", { phone = 0, name = "" }))
        assert(next(p) == "phone" and next(p, "phone") == nil, "only the oneof member set to 0 remains")
        s = pb.decode("game.legacy.Settings", pb.encode("game.legacy.Settings", { volume = 7, version = 1 }))
        same(s, { volume = 7, version = 1 })
        pb.option("use_default_values")
        assert(pb.decode("game.Player", "").i32 == 0)
    )lua"));
}

// In Settings, ids is written one by one with tag 28 (5 << 3 | 0), and packed_ids as a single
// block with tag 32 (6 << 3 | 2), length 2 and the bytes 03 04. SettingsSwapped packs them the
// other way round, so decoding must accept both forms for either field, while encoding follows the
// schema: 2A for the block, 30 for the single values.
TEST_F(Pb, ReadsRepeatedScalarsPackedOrNot) {
    EXPECT_TRUE(Run(R"lua(
        local bytes = pb.encode("game.legacy.Settings", { ids = { 1, 2 }, packed_ids = { 3, 4 } })
        assert(pb.tohex(bytes) == "28 01 28 02 32 02 03 04", pb.tohex(bytes))
        local swapped = pb.decode("game.legacy.SettingsSwapped", bytes)
        same(swapped, { ids = { 1, 2 }, packed_ids = { 3, 4 } })
        assert(pb.tohex(pb.encode("game.legacy.SettingsSwapped", swapped)) == "2A 02 01 02 30 03 30 04")
    )lua"));
}

// Errors name the function, or the field by its full path, so a script author can find the bad
// value. Three bytes of 255 form a varint that never ends, since each has its continuation bit
// set. In "\18\1\255" the decimal 18 is tag 12 in hex, field 2 with a length; one byte follows,
// and it is not valid UTF-8.
TEST_F(Pb, RaisesOnBadDataTypesAndValues) {
    // The loop table contains itself, so the depth limit is what ends the encoding. The raw C++
    // string leaves the backslashes alone, and Lua reads them as decimal escapes.
    EXPECT_TRUE(Run(R"lua(
        local bytes = pb.encode("game.Player", { name = "abc", stats = { level = 300 } })
        raises("pb.decode: truncated or malformed data for game.Player", pb.decode, "game.Player", bytes:sub(1, -2))
        raises("pb.decode: truncated", pb.decode, "game.Player", "\255\255\255")
        raises("field 'game.Item.name': text is not valid UTF-8", pb.encode, "game.Item", { name = "\255" })
        raises("pb.decode: truncated or malformed", pb.decode, "game.Item", "\18\1\255")
        raises("unknown message type 'game.Nobody'", pb.encode, "game.Nobody", {})
        raises("pb.decode: unknown message type 'game.Color'", pb.decode, "game.Color", "")
        raises("field 'game.Player.name': string expected, got table", pb.encode, "game.Player", { name = {} })
        raises("field 'game.Player.items': table expected, got number", pb.encode, "game.Player", { items = 1 })
        raises("field 'game.Player.stats': table expected", pb.encode, "game.Player", { stats = true })
        raises("element 2 of the list is nil", pb.encode, "game.Player", { tags = { "a", nil, "c" } })
        raises("field 'game.Player.flag': boolean expected", pb.encode, "game.Player", { flag = 1 })
        raises("field 'game.Player.InventoryEntry.key': number expected, got string", pb.encode, "game.Player",
               { inventory = { x = {} } })
        local loop = {} loop.friend = loop
        raises("nested deeper than 100 levels", pb.encode, "game.Player", loop)
        raises("unknown option 'enum_as_text'", pb.option, "enum_as_text")
        raises("bad argument #2", pb.encode, "game.Player", "text")
    )lua"));
}

// files decodes each length seven bits at a time, lowest first: the bytes AC 02 give 44 + (2 << 7)
// = 300. Each piece keeps its tag and length and so is a set in itself, which is why pieces can be
// joined again in any order.
TEST_F(Pb, LoadsSetsInAnyOrderOnceAndReportsBrokenOnes) {
    // The pool has to be cleared first, since files it already holds are skipped. The legacy file
    // imports game.proto and cannot load alone. With its last byte cut off behind a whole game
    // file, the reported position is the start of the broken record, #game + 1, and not the place
    // where the data ends.
    EXPECT_TRUE(Run(R"lua(
        -- The set holds one record a file: tag 0A, a varint length, the file.
        local function files(set)
            local list, pos = {}, 1
            while pos <= #set do
                local length, shift, p = 0, 0, pos + 1
                repeat
                    local b = set:byte(p)
                    length, shift, p = length | ((b & 0x7F) << shift), shift + 7, p + 1
                until b < 0x80
                list[#list + 1] = set:sub(pos, p + length - 1)
                pos = p + length
            end
            return list
        end
        local game, legacy = table.unpack(files(descriptors))
        assert(pb.load(descriptors) == true, "files already in the pool are skipped")

        pb.clear()
        local ok, message, position = pb.load(legacy)
        assert(ok == false and position == 1 and message:find("game.proto"), message)
        ok, message, position = pb.load(game .. legacy:sub(1, -2))
        assert(ok == false and position == #game + 1 and message:find("byte " .. position), message)
        assert(pb.load(legacy .. game), "a file may come before the files it imports")
        assert(pb.decode("game.legacy.Settings", "").volume == 7)
    )lua"));
}

// Type names are reported with a leading dot whether or not the query had one. An unknown type
// gives no values at all from pb.type, which select("#") tells apart from a single nil, while
// pb.fields raises. The entry type behind a map can be queried too and is of kind "map".
TEST_F(Pb, DescribesTypesAndFields) {
    // Repeated fields have no default, so index 4 of their rows is nil; same walks with pairs and
    // still compares the label at index 5. In the hex check, 12 is field 2 with a length, 03 the
    // length and 61 62 63 the text "abc"; the id that was not given is not written.
    EXPECT_TRUE(Run(R"lua(
        same({ pb.type("game.Player") }, { ".game.Player", "Player", "message" })
        same({ pb.type(".game.Color") }, { ".game.Color", "Color", "enum" })
        same({ pb.type("game.Player.ScoresEntry") }, { ".game.Player.ScoresEntry", "ScoresEntry", "map" })
        assert(select("#", pb.type("game.Nobody")) == 0)

        local fields = {}
        for name, number, type, default, label in pb.fields("game.legacy.Settings") do
            fields[#fields + 1] = { name, number, type, default, label }
        end
        same(fields, {
            { "volume", 1, "int32", 7, "optional" }, { "locale", 2, "string", "en", "optional" },
            { "version", 3, "int32", 0, "required" }, { "color", 4, ".game.Color", "GREEN", "optional" },
            { "ids", 5, "int32", nil, "repeated" }, { "packed_ids", 6, "int32", nil, "packed" },
        })
        for name, number, type, default, label in pb.fields(".game.Player") do
            if name == "stats" then assert(type == ".game.Player.Stats" and default == nil and label == "optional") end
            if name == "scores" then assert(type == ".game.Player.ScoresEntry" and label == "repeated") end
            if name == "packed" then assert(label == "packed") end
            if name == "u64" then assert(type == "uint64" and default == 0) end
        end
        raises("unknown message type", pb.fields, "game.Nobody")

        assert(pb.tohex(pb.encode("game.Item", { name = "abc" })) == "12 03 61 62 63")
        assert(pb.tohex("") == "" and pb.tohex("\0\255") == "00 FF")
    )lua"));
}

// RED decodes to 1 at the end only if enum_as_value, set before the clear, is still in force after
// the types are loaded again.
TEST_F(Pb, ClearForgetsTypesButKeepsOptions) {
    EXPECT_TRUE(Run(R"lua(
        pb.option("enum_as_value")
        pb.clear()
        assert(pb.type("game.Player") == nil)
        raises("unknown message type 'game.Player'", pb.encode, "game.Player", {})
        assert(pb.load(descriptors))
        assert(pb.decode("game.Player", pb.encode("game.Player", { color = "RED" })).color == 1)
    )lua"));
}

// The second state changes the option and clears its types, then is closed. The fixture's own
// state must still know game.Player and give its enum by name, so neither types nor options may be
// shared between states.
TEST_F(Pb, KeepsEachLuaStateApart) {
    lua_State* other = NewState();
    const std::string descriptors = ReadDescriptors();
    // The descriptors contain arbitrary bytes, so they are passed with their length and not as a C
    // string.
    lua_pushlstring(other, descriptors.data(), descriptors.size());
    lua_setglobal(other, "descriptors");
    EXPECT_TRUE(RunIn(other, R"lua(
        local pb = require "pb"
        assert(pb.type("game.Player") == nil, "types loaded in another state are not seen")
        assert(pb.load(descriptors))
        pb.option("enum_as_value")
        pb.clear()
    )lua"));
    lua_close(other);
    EXPECT_TRUE(Run(R"lua(assert(pb.decode("game.Player", "").color == "COLOR_NONE"))lua"));
}

}  // namespace
}  // namespace Engine::Script
