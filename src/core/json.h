#pragma once
/// A small JSON document: null, booleans, integers, doubles, strings, arrays and objects whose
/// members keep their order. Cheap to include; parsing and writing live in json.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Json {
public:
    enum class Type : uint8_t { Null, Bool, Int, Double, String, Array, Object };
    using Member = std::pair<std::string, Json>;
    using ArrayItems = std::vector<Json>;
    using ObjectMembers = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : value_(v) {}
    Json(int v) : value_(static_cast<int64_t>(v)) {}
    Json(int64_t v) : value_(v) {}
    Json(uint32_t v) : value_(static_cast<int64_t>(v)) {}
    Json(double v) : value_(v) {}
    Json(float v) : value_(static_cast<double>(v)) {}
    Json(std::string v) : value_(std::move(v)) {}
    Json(std::string_view v) : value_(std::string(v)) {}
    Json(const char* v) : value_(std::string(v)) {}

    static Json MakeArray() { return Json(ArrayItems{}); }
    static Json MakeObject() { return Json(ObjectMembers{}); }

    /// Parses a whole document; throws DataError naming the byte offset of the fault.
    static Json Parse(std::string_view text);
    /// Compact text, or indented by `indent` spaces a level.
    std::string Dump(int indent = -1) const;

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Int || GetType() == Type::Double; }
    bool IsInt() const { return GetType() == Type::Int; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    /// The value, or `fallback` when it is of another type.
    bool AsBool(bool fallback = false) const;
    int64_t AsInt(int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    const std::string& AsString() const;  // the empty text for a non-string
    std::string AsString(std::string_view fallback) const;

    // Arrays
    size_t Size() const;                         // items of an array, members of an object, else 0
    const Json& operator[](size_t index) const;  // null when out of range
    Json& Push(Json item);
    const ArrayItems& Items() const;
    ArrayItems& Items();

    // Objects
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Json& operator[](std::string_view key) const;  // null when absent
    const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    /// The member, added as null when missing; a null value becomes an object first.
    Json& Set(std::string_view key, Json value);
    Json& At(std::string_view key);
    bool Erase(std::string_view key);
    const ObjectMembers& Members() const;
    ObjectMembers& Members();

    bool operator==(const Json& other) const = default;

private:
    explicit Json(ArrayItems items) : value_(std::move(items)) {}
    explicit Json(ObjectMembers members) : value_(std::move(members)) {}

    std::variant<std::monostate, bool, int64_t, double, std::string, ArrayItems, ObjectMembers> value_;
};

}  // namespace Engine
