/// The "pb" Lua module: schemas from binary descriptor sets, encode and decode between tables and
/// the wire format, and queries on the loaded types. Each Lua state keeps its own Schema in a
/// registry userdata whose __gc frees it; every function of the module holds it as an upvalue.
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.pb.h>

#include "core/error.h"
#include "core/format.h"
#include "script/lua_guard.h"
#include "script/native_modules.h"
#include "script/pb_codec.h"
#include "script/pb_schema.h"

namespace Engine::Script::Pb {

namespace gp = google::protobuf;

namespace {

// The registry is shared by all coroutines of a Lua state, so they all find the same box under
// this key.
constexpr const char* kSchemaKey = "korvane.pb.schema";

// The box is memory owned by Lua, while the Schema it points to is an ordinary C++ object that
// CollectSchema has to delete.
struct SchemaBox {
    Schema* schema;
};

int CollectSchema(lua_State* L) {
    auto* box = static_cast<SchemaBox*>(lua_touserdata(L, 1));
    delete box->schema;
    // Other finalizers may still call into the module after this one while the state closes. The
    // null lets SchemaOf answer them with an error instead of using a deleted object.
    box->schema = nullptr;
    return 0;
}

/// The state's schema, made on first use. Left on the stack for the module's upvalue.
void PushSchemaBox(lua_State* L) {
    if (lua_getfield(L, LUA_REGISTRYINDEX, kSchemaKey) == LUA_TUSERDATA) return;
    lua_pop(L, 1);
    auto* box = static_cast<SchemaBox*>(lua_newuserdatauv(L, sizeof(SchemaBox), 0));
    // Set before the metatable is attached, so that a collection before the Schema exists deletes
    // a null pointer, which does nothing.
    box->schema = nullptr;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectSchema);
    lua_setfield(L, -2, "__gc");
    // Lua marks an object for finalization only if __gc is already in the metatable at this
    // moment, so the field has to be set first. Attaching it before the Schema is made also means
    // that the box can free it if a later step fails.
    lua_setmetatable(L, -2);
    box->schema = new Schema();
    // lua_setfield consumes the copy, and the original stays on the stack for the caller.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kSchemaKey);
}

// Works only inside functions whose first upvalue is the box: those registered by Open and the
// iterator made by Fields.
Schema& SchemaOf(lua_State* L) {
    auto* box = static_cast<SchemaBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (box->schema == nullptr) throw InvalidOperationError("the Lua state is closing");
    return *box->schema;
}

// The view points into the Lua string and does not own it, so it is good only while the argument
// stays on the stack. The explicit length keeps zero bytes, which binary messages and descriptor
// sets contain.
std::string_view CheckText(lua_State* L, int arg) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, arg, &length);
    return {text, length};
}

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

// Gives true alone on success, otherwise false, a message and the 1-based byte position in the
// set, so a script can handle a bad set without catching an error.
int Load(lua_State* L) {
    const LoadResult result = SchemaOf(L).Load(CheckText(L, 1));
    lua_pushboolean(L, result.ok);
    if (result.ok) return 1;
    PushText(L, "pb.load: " + result.message);
    lua_pushinteger(L, static_cast<lua_Integer>(result.position));
    return 3;
}

// Refused with an error while a Use of the same schema is alive. Tables decoded earlier are plain
// Lua values and are not affected.
int Clear(lua_State* L) {
    SchemaOf(L).Clear();
    return 0;
}

int Encode(lua_State* L) {
    Schema& schema = SchemaOf(L);
    const gp::Descriptor* type = schema.RequireMessage(CheckText(L, 1));
    luaL_checktype(L, 2, LUA_TTABLE);
    // Declared before the message, so it is destroyed after it: the schema counts as in use until
    // the message, which depends on its descriptors, is gone.
    const Schema::Use use(schema);
    const std::unique_ptr<gp::Message> message = schema.NewMessage(type);
    EncodeTable(L, 2, *message);
    std::string bytes;
    // The partial form does not insist on proto2 required fields, so a message that lacks some is
    // still written.
    message->SerializePartialToString(&bytes);
    PushText(L, bytes);
    return 1;
}

int Decode(lua_State* L) {
    Schema& schema = SchemaOf(L);
    const gp::Descriptor* type = schema.RequireMessage(CheckText(L, 1));
    const std::string_view bytes = CheckText(L, 2);
    const Schema::Use use(schema);
    const std::unique_ptr<gp::Message> message = schema.NewMessage(type);
    // The parser takes its size as an int, so the length is checked before the cast. Empty input
    // is valid and gives a message with no field set. As in encoding, missing required fields are
    // accepted.
    if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw DataError(Format("truncated or malformed data for {0} ({1} bytes)", type->full_name(), bytes.size()));
    }
    PushMessage(L, *message, schema.options);
    return 1;
}

/// The number of a value name, or the name of a number; nil when the enum has no such value.
int Enum(lua_State* L) {
    const std::string_view name = CheckText(L, 1);
    const gp::EnumDescriptor* type = SchemaOf(L).FindEnum(name);
    if (type == nullptr) throw ArgumentError(Format("unknown enum type '{0}'", name));
    const gp::EnumValueDescriptor* value = nullptr;
    // Tests the actual type, so the string "1" is looked up as a name and is not converted to the
    // number 1.
    if (lua_type(L, 2) == LUA_TSTRING) {
        value = type->FindValueByName(lua_tostring(L, 2));
        if (value != nullptr) lua_pushinteger(L, value->number());
    } else {
        const lua_Integer number = luaL_checkinteger(L, 2);
        // Checked before the narrowing, or 4294967297 would be cut to 1 and return the name of
        // another value.
        if (number >= INT32_MIN && number <= INT32_MAX) value = type->FindValueByNumber(static_cast<int>(number));
        if (value != nullptr) PushText(L, value->name());
    }
    if (value == nullptr) lua_pushnil(L);
    return 1;
}

/// Full name (with the leading dot), short name and kind; nothing for an unknown name.
int Type(lua_State* L) {
    const std::string_view name = CheckText(L, 1);
    const Schema& schema = SchemaOf(L);
    // Messages are tried before enums. The entry type that protobuf generates for a map field is a
    // message too, and its map_entry option is what tells it apart.
    if (const gp::Descriptor* message = schema.FindMessage(name)) {
        PushText(L, "." + message->full_name());
        PushText(L, message->name());
        lua_pushstring(L, message->options().map_entry() ? "map" : "message");
        return 3;
    }
    if (const gp::EnumDescriptor* type = schema.FindEnum(name)) {
        PushText(L, "." + type->full_name());
        PushText(L, type->name());
        lua_pushstring(L, "enum");
        return 3;
    }
    return 0;
}

const char* LabelOf(const gp::FieldDescriptor* field) {
    // Comes before the repeated test because a packed field is repeated as well and would
    // otherwise never be reported as packed.
    if (field->is_packed()) return "packed";
    if (field->is_repeated()) return "repeated";
    if (field->is_required()) return "required";
    return "optional";
}

// Messages and enums give their full name with a leading dot, which the look-ups accept, so the
// result can be passed straight to pb.type. Scalars give the plain schema word, such as int32.
std::string TypeNameOf(const gp::FieldDescriptor* field) {
    if (field->message_type() != nullptr) return "." + field->message_type()->full_name();
    if (field->enum_type() != nullptr) return "." + field->enum_type()->full_name();
    return field->type_name();
}

/// One step of pb.fields. Upvalues: the schema, the type's full name and the next index. The type
/// is looked up again each step, so an iteration that outlives pb.clear just ends.
int NextField(lua_State* L) {
    const gp::Descriptor* type = SchemaOf(L).FindMessage(lua_tostring(L, lua_upvalueindex(2)));
    const lua_Integer index = lua_tointeger(L, lua_upvalueindex(3));
    // No results means nil to a generic for loop, which ends it. The index is tested against the
    // type found in this step, so it stays in range even if a type of the same name but fewer
    // fields was loaded meanwhile.
    if (type == nullptr || index >= type->field_count()) return 0;
    lua_pushinteger(L, index + 1);
    // The counter lives in the closure, so separate pb.fields calls advance independently.
    lua_replace(L, lua_upvalueindex(3));
    const gp::FieldDescriptor* field = type->field(static_cast<int>(index));
    PushText(L, field->name());
    lua_pushinteger(L, field->number());
    PushText(L, TypeNameOf(field));
    PushFieldDefault(L, field, SchemaOf(L).options);
    lua_pushstring(L, LabelOf(field));
    return 5;
}

// An unknown type is reported here, at the call, and not in the first step of the loop. The box is
// pushed first because SchemaOf expects it as upvalue 1 in the iterator too.
int Fields(lua_State* L) {
    const gp::Descriptor* type = SchemaOf(L).RequireMessage(CheckText(L, 1));
    lua_pushvalue(L, lua_upvalueindex(1));
    PushText(L, type->full_name());
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, Protected<"pb.fields", NextField>, 3);
    return 1;
}

int ToHex(lua_State* L) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::string_view bytes = CheckText(L, 1);
    std::string hex;
    hex.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (!hex.empty()) hex += ' ';
        // The cast keeps bytes from 128 up positive, since a negative char would index before the
        // digits. Bytes 10 and 255 give "0A FF", and an empty string gives an empty result.
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    PushText(L, hex);
    return 1;
}

// Each pair of names switches one flag on or off. The change applies to the whole schema from the
// next decode on, and to the defaults shown by pb.fields; encoding reads no options. An unknown
// name changes nothing.
int Option(lua_State* L) {
    const std::string_view name = CheckText(L, 1);
    Options& options = SchemaOf(L).options;
    if (name == "enum_as_name" || name == "enum_as_value") {
        options.enumAsName = name == "enum_as_name";
    } else if (name == "use_default_values" || name == "no_default_values") {
        options.useDefaults = name == "use_default_values";
    } else {
        throw ArgumentError(Format("unknown option '{0}'", name));
    }
    return 0;
}

constexpr luaL_Reg kFunctions[] = {
    {"load", Protected<"pb.load", Load>},       {"clear", Protected<"pb.clear", Clear>},
    {"encode", Protected<"pb.encode", Encode>}, {"decode", Protected<"pb.decode", Decode>},
    {"enum", Protected<"pb.enum", Enum>},       {"type", Protected<"pb.type", Type>},
    {"fields", Protected<"pb.fields", Fields>}, {"tohex", Protected<"pb.tohex", ToHex>},
    {"option", Protected<"pb.option", Option>}, {nullptr, nullptr},
};

int Open(lua_State* L) {
    // The null pair that ends the list is not counted, which leaves room for nine functions.
    lua_createtable(L, 0, static_cast<int>(std::size(kFunctions)) - 1);
    PushSchemaBox(L);
    // Gives all the functions the box on top of the stack as their shared upvalue and pops it, so
    // the module table is left as the result.
    luaL_setfuncs(L, kFunctions, 1);
    return 1;
}

}  // namespace

}  // namespace Engine::Script::Pb

// Lua's require looks for luaopen_ plus the module name, and C linkage keeps that symbol
// unmangled.
extern "C" int luaopen_pb(lua_State* L) { return Engine::Script::Protected<"luaopen_pb", Engine::Script::Pb::Open>(L); }
