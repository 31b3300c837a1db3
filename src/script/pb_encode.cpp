/// Lua table to protocol-buffer message. Integers are exact: a uint64 above 2^63 arrives as the
/// negative integer with the same 64 bits, and a float is taken for an integer only when integral.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/format.h"
#include "script/pb_codec.h"

namespace Engine::Script::Pb {

namespace gp = google::protobuf;
using gp::FieldDescriptor;

namespace {

/// Deeper nesting than this is taken for a table that contains itself.
constexpr int kMaxDepth = 100;

// Errors carry the full name of the field, which tells fields of the same name in different
// messages apart. It never returns, so callers need no value after it.
[[noreturn]] void Fail(const FieldDescriptor* field, std::string_view problem) {
    throw ArgumentError(Format("field '{0}': {1}", field->full_name(), problem));
}

// Compares the exact Lua type and converts nothing: the string "12" is refused where a number is
// expected.
void Expect(lua_State* L, int index, int type, const FieldDescriptor* field) {
    if (lua_type(L, index) != type) {
        Fail(field, Format("{0} expected, got {1}", lua_typename(L, type), luaL_typename(L, index)));
    }
}

/// Any integer, or a float with an integral value up to 2^64 (above 2^63 it wraps like uint64).
int64_t ToInteger(lua_State* L, int index, const FieldDescriptor* field) {
    Expect(L, index, LUA_TNUMBER, field);
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isInteger);
    // Covers integers and floats that fit, such as 3.0, which gives 3. Expect has already turned
    // strings away, which lua_tointegerx would otherwise convert.
    if (isInteger) return value;
    const double number = lua_tonumber(L, index);
    constexpr double kTwo63 = 9223372036854775808.0;
    // Only floats from 2^63 up to but not including 2^64 get through, since casting anything
    // larger to uint64_t is undefined. For a uint64 field 2^63 becomes the lowest int64_t, whose
    // bits are 2^63 again. NaN fails the first test, infinity the last, and 1.5 the first.
    if (std::floor(number) == number && number >= kTwo63 && number < 2 * kTwo63) {
        return static_cast<int64_t>(static_cast<uint64_t>(number));
    }
    Fail(field, Format("number {0} has no integer representation", number));
}

// For types narrower than 64 bits. The limits are compared as int64_t, so -1 is refused for uint32
// while 4294967295 passes. With uint64_t the upper limit itself would turn into -1 and every value
// from 0 up would be refused.
template <class T>
T ToRanged(lua_State* L, int index, const FieldDescriptor* field) {
    const int64_t value = ToInteger(L, index, field);
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        Fail(field, Format("{0} is out of range for {1}", value, field->type_name()));
    }
    return static_cast<T>(value);
}

// A Lua integer is accepted too and becomes a double, which is exact only up to 2^53 in size.
double ToNumber(lua_State* L, int index, const FieldDescriptor* field) {
    Expect(L, index, LUA_TNUMBER, field);
    return lua_tonumber(L, index);
}

// Lua's notion of truth is not applied: 0, "" and "false" are errors here, not true.
bool ToBool(lua_State* L, int index, const FieldDescriptor* field) {
    Expect(L, index, LUA_TBOOLEAN, field);
    return lua_toboolean(L, index) != 0;
}

/// Strings and bytes; a number is taken in its Lua text form, as Lua's own string functions do.
std::string ToString(lua_State* L, int index, const FieldDescriptor* field) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        lua_pushvalue(L, index);  // converted on a copy, so that a table key being walked stays a number
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        // Copied before the pop, because the text belongs to a Lua string that may be collected
        // once it has left the stack.
        std::string copy(text, length);
        lua_pop(L, 1);
        return copy;
    }
    Expect(L, index, LUA_TSTRING, field);
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

/// A value name or a number; an unknown number of an open enum is kept as it is.
int ToEnum(lua_State* L, int index, const FieldDescriptor* field) {
    // Text is looked up as a value name even if it looks like a number, so "1" is an error unless
    // a value has that name, while 1 is taken as a number.
    if (lua_type(L, index) == LUA_TSTRING) {
        const char* name = lua_tostring(L, index);
        const gp::EnumValueDescriptor* value = field->enum_type()->FindValueByName(name);
        if (value == nullptr) Fail(field, Format("'{0}' is no value of {1}", name, field->enum_type()->full_name()));
        return value->number();
    }
    return ToRanged<int32_t>(L, index, field);
}

/// A proto3 string must be UTF-8, or the other side refuses the whole message, as decode does here.
/// The check is the parser's own.
void CheckUtf8(const std::string& text, const FieldDescriptor* field) {
    if (field->type() == FieldDescriptor::TYPE_STRING && field->file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO3 &&
        !gp::internal::IsStructurallyValidUTF8(text.data(), static_cast<int>(text.size()))) {
        Fail(field, "text is not valid UTF-8 (a bytes field takes any data)");
    }
}

// Walks the schema and the table together. Field values are reached by absolute stack index, and
// each method pops what it pushed, so the indexes passed down stay good through the recursion.
class Encoder {
public:
    explicit Encoder(lua_State* L) : L_(L) {}

    // The loop runs over the fields of the type, not the keys of the table, so a key the schema
    // does not know is ignored without an error. If several members of one oneof are present, the
    // one declared last wins, since setting one clears the others.
    void Fill(int table, gp::Message& message, int depth) {
        // The outermost table has depth 0, so depth 100 still passes and 101 is refused. A table
        // that contains itself ends here instead of recursing until the stack runs out.
        if (depth > kMaxDepth) {
            throw ArgumentError(Format("tables nested deeper than {0} levels (does one contain itself?)", kMaxDepth));
        }
        luaL_checkstack(L_, 6, "pb.encode: nesting too deep");
        const gp::Descriptor* type = message.GetDescriptor();
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            lua_pushlstring(L_, field->name().data(), field->name().size());
            // The raw read runs no __index metamethod, so values inherited through a metatable are
            // not seen. Only nil counts as absent: false, 0 and an empty string are stored.
            if (lua_rawget(L_, table) != LUA_TNIL) {
                if (field->is_map()) {
                    FillMap(lua_gettop(L_), message, field, depth);
                } else if (field->is_repeated()) {
                    FillList(lua_gettop(L_), message, field, depth);
                } else {
                    Store(lua_gettop(L_), message, field, false, depth);
                }
            }
            // Drops the field value, or the nil that was read in its place.
            lua_pop(L_, 1);
        }
    }

private:
    void FillList(int list, gp::Message& message, const FieldDescriptor* field, int depth) {
        Expect(L_, list, LUA_TTABLE, field);
        // With holes, the raw length may be any border of the table. In {1, nil, 3} it may be 3,
        // and then element 2 is reported as nil.
        const auto count = static_cast<lua_Integer>(lua_rawlen(L_, list));
        for (lua_Integer i = 1; i <= count; ++i) {
            if (lua_rawgeti(L_, list, i) == LUA_TNIL) Fail(field, Format("element {0} of the list is nil", i));
            Store(lua_gettop(L_), message, field, true, depth);
            lua_pop(L_, 1);
        }
    }

    void FillMap(int map, gp::Message& message, const FieldDescriptor* field, int depth) {
        Expect(L_, map, LUA_TTABLE, field);
        const gp::Descriptor* entryType = field->message_type();
        lua_pushnil(L_);
        // lua_next takes the key off the stack and pushes the next key and its value. The key must
        // therefore stay in place and unchanged until the next round, and only the value is popped
        // below.
        while (lua_next(L_, map) != 0) {
            gp::Message* entry = message.GetReflection()->AddMessage(&message, field);
            // The key lies just under the value. An entry is filled like any message with two
            // singular fields, and it adds no depth of its own; a message stored as its value
            // does.
            Store(lua_gettop(L_) - 1, *entry, entryType->map_key(), false, depth);
            Store(lua_gettop(L_), *entry, entryType->map_value(), false, depth);
            lua_pop(L_, 1);
        }
    }

    /// Sets a singular field or appends to a repeated one from the Lua value at `index`.
    void Store(int index, gp::Message& m, const FieldDescriptor* f, bool add, int depth) {
        using R = gp::Reflection;
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                return Put(m, f, add, &R::SetInt32, &R::AddInt32, ToRanged<int32_t>(L_, index, f));
            case FieldDescriptor::CPPTYPE_UINT32:
                return Put(m, f, add, &R::SetUInt32, &R::AddUInt32, ToRanged<uint32_t>(L_, index, f));
            case FieldDescriptor::CPPTYPE_INT64:
                return Put(m, f, add, &R::SetInt64, &R::AddInt64, ToInteger(L_, index, f));
            case FieldDescriptor::CPPTYPE_UINT64:
                // Negative integers pass on purpose, as they stand for the upper half of the
                // range: -1 is stored as 18446744073709551615.
                return Put(m, f, add, &R::SetUInt64, &R::AddUInt64, static_cast<uint64_t>(ToInteger(L_, index, f)));
            case FieldDescriptor::CPPTYPE_DOUBLE:
                return Put(m, f, add, &R::SetDouble, &R::AddDouble, ToNumber(L_, index, f));
            case FieldDescriptor::CPPTYPE_FLOAT:
                // The cast rounds to the nearest float. It is also needed for Put, whose T has to
                // come out the same from both setters and the value.
                return Put(m, f, add, &R::SetFloat, &R::AddFloat, static_cast<float>(ToNumber(L_, index, f)));
            case FieldDescriptor::CPPTYPE_BOOL:
                return Put(m, f, add, &R::SetBool, &R::AddBool, ToBool(L_, index, f));
            case FieldDescriptor::CPPTYPE_ENUM:
                return Put(m, f, add, &R::SetEnumValue, &R::AddEnumValue, ToEnum(L_, index, f));
            case FieldDescriptor::CPPTYPE_STRING: {
                std::string text = ToString(L_, index, f);
                CheckUtf8(text, f);
                return Put(m, f, add, &R::SetString, &R::AddString, std::move(text));
            }
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                Expect(L_, index, LUA_TTABLE, f);
                const R* r = m.GetReflection();
                // A singular message is created even from an empty table, so {} encodes as a
                // present but empty message while a missing key leaves it absent.
                return Fill(index, add ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), depth + 1);
            }
        }
    }

    template <class T>
    using Setter = void (gp::Reflection::*)(gp::Message*, const FieldDescriptor*, T) const;

    // Holds the one choice between setting and appending, so that Store needs a single line for
    // each scalar type. The value is converted before the call, so a bad one throws before the
    // field is touched.
    template <class T>
    static void Put(gp::Message& m, const FieldDescriptor* f, bool add, Setter<T> set, Setter<T> append, T value) {
        (m.GetReflection()->*(add ? append : set))(&m, f, std::move(value));
    }

    lua_State* L_;
};

}  // namespace

// The index is made absolute first: Fill pushes keys and values, and an index of -1 would then
// point at those instead of the table.
void EncodeTable(lua_State* L, int table, gp::Message& message) { Encoder(L).Fill(lua_absindex(L, table), message, 0); }

}  // namespace Engine::Script::Pb
