/// Protocol-buffer message to Lua table. A uint64 comes back as the Lua integer with the same 64
/// bits; enums as names or numbers and absent fields as defaults or nil, as the options say.
#include <string>

#include "script/pb_codec.h"

namespace Engine::Script::Pb {

namespace gp = google::protobuf;
using gp::FieldDescriptor;

namespace {

// Pushes exactly one value. With names on, number 5 of an enum that names only 0 to 2 finds no
// descriptor and comes out as the integer 5, so a script that asked for names must still be ready
// for a number.
void PushEnum(lua_State* L, const gp::EnumDescriptor* type, int number, const Options& options) {
    const gp::EnumValueDescriptor* value = options.enumAsName ? type->FindValueByNumber(number) : nullptr;
    if (value != nullptr) {
        lua_pushlstring(L, value->name().data(), value->name().size());
    } else {
        lua_pushinteger(L, number);  // also an open enum's number that the schema does not name
    }
}

// Walks a message through its descriptor and reflection and builds Lua tables on the stack of L_.
// Each Push method leaves exactly one new value on top, which is what lets them nest. The options
// are held by reference, so they must outlive the decoder.
class Decoder {
public:
    Decoder(lua_State* L, const Options& options) : L_(L), options_(options) {}

    void Push(const gp::Message& message) {
        // Each nested message reserves its own slots: its table, the table of a list or map, a map
        // key and the value being built all lie on the stack at once. Recursion comes back through
        // here, so the reserve grows with the depth.
        luaL_checkstack(L_, 6, "pb.decode: nesting too deep");
        const gp::Descriptor* type = message.GetDescriptor();
        const gp::Reflection* r = message.GetReflection();
        lua_createtable(L_, 0, type->field_count());
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            if (field->is_repeated()) {
                // With defaults on, an empty list or map still gets an empty table, so a script
                // can loop over it without a nil check. With defaults off its key is left out.
                if (r->FieldSize(message, field) == 0 && !options_.useDefaults) continue;
                field->is_map() ? PushMap(message, field) : PushList(message, field);
            } else if (r->HasField(message, field) ||
                       (options_.useDefaults && field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE &&
                        field->real_containing_oneof() == nullptr)) {
                PushValue(message, field, -1);
            } else {
                continue;
            }
            // Takes the value off the top and sets it in the table just below, so the stack is
            // level again before the next field.
            lua_setfield(L_, -2, field->name().c_str());
        }
    }

private:
    void PushList(const gp::Message& message, const FieldDescriptor* field) {
        const int count = message.GetReflection()->FieldSize(message, field);
        lua_createtable(L_, count, 0);
        for (int i = 0; i < count; ++i) {
            PushValue(message, field, i);
            // Protobuf counts elements from 0 and Lua from 1: element 0 goes to slot 1.
            lua_rawseti(L_, -2, i + 1);
        }
    }

    void PushMap(const gp::Message& message, const FieldDescriptor* field) {
        const gp::Reflection* r = message.GetReflection();
        const int count = r->FieldSize(message, field);
        const gp::Descriptor* entryType = field->message_type();
        lua_createtable(L_, 0, count);
        for (int i = 0; i < count; ++i) {
            const gp::Message& entry = r->GetRepeatedMessage(message, field, i);
            // A map is read as a repeated field of entry messages. Key and value are read whether
            // or not the entry has them set, so a value left out on the wire arrives as its type's
            // default, even with defaults off.
            PushValue(entry, entryType->map_key(), -1);
            PushValue(entry, entryType->map_value(), -1);
            // The table is third from the top, under key and value, and both are popped. A key
            // that comes twice keeps the later value.
            lua_rawset(L_, -3);
        }
    }

    /// Pushes a singular field (at -1) or one element of a repeated field.
    void PushValue(const gp::Message& m, const FieldDescriptor* f, int i) {
        const gp::Reflection* r = m.GetReflection();
        // The singular and repeated getters of Reflection are not interchangeable, so each case
        // below picks one by this flag.
        const bool one = i < 0;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                lua_pushinteger(L_, one ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                lua_pushinteger(L_, one ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                lua_pushinteger(L_, one ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                // The cast keeps the bits: 18446744073709551615 becomes -1, and encoding -1 into a
                // uint64 field gives the same value back.
                lua_pushinteger(L_, static_cast<lua_Integer>(one ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, i)));
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(L_, one ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(L_, one ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(L_, one ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, i));
                break;
            case FieldDescriptor::CPPTYPE_ENUM:
                PushEnum(L_, f->enum_type(), one ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, i), options_);
                break;
            case FieldDescriptor::CPPTYPE_STRING: {
                // The getter may return a reference to the stored string or fill scratch and
                // return that, so scratch has to live until Lua has copied the bytes.
                std::string scratch;
                const std::string& s =
                    one ? r->GetStringReference(m, f, &scratch) : r->GetRepeatedStringReference(m, f, i, &scratch);
                lua_pushlstring(L_, s.data(), s.size());
            } break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // Recurses with the same options and leaves the finished child table as the value.
                Push(one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, i));
                break;
        }
    }

    lua_State* L_;
    const Options& options_;
};

}  // namespace

void PushMessage(lua_State* L, const gp::Message& message, const Options& options) {
    Decoder(L, options).Push(message);
}

// Pushes one value in every case, so a caller can count on a fixed number of results. Repeated and
// message fields give nil, even where a decode with defaults on would produce an empty table for
// the repeated one.
void PushFieldDefault(lua_State* L, const FieldDescriptor* field, const Options& options) {
    if (field->is_repeated()) {
        lua_pushnil(L);
        return;
    }
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            lua_pushinteger(L, field->default_value_int32());
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            lua_pushinteger(L, field->default_value_uint32());
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            lua_pushinteger(L, field->default_value_int64());
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            lua_pushinteger(L, static_cast<lua_Integer>(field->default_value_uint64()));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(L, field->default_value_double());
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, field->default_value_float());
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(L, field->default_value_bool());
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            // Goes through the same helper as decoding, so the default appears as a name or a
            // number by the same option.
            PushEnum(L, field->enum_type(), field->default_value_enum()->number(), options);
            break;
        case FieldDescriptor::CPPTYPE_STRING: {
            const std::string& s = field->default_value_string();
            lua_pushlstring(L, s.data(), s.size());
        } break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            lua_pushnil(L);
            break;
    }
}

}  // namespace Engine::Script::Pb
