/*
 * Lets an enumeration be declared once and looked up by name or value at run time. The declaring
 * macros use the enumerator list three times: as the enum's body, as text that supplies the names,
 * and as an array expression that supplies the values. They also define an overload of
 * `KorvaneEnumTable` that builds the table on first use and returns it, and the templates here
 * reach the table through that overload.
 */
#pragma once
/// Enumerations that know their own names. One declaration gives the C++ enum, its names for
/// `Format` and the values that the type registry hands to scripts:
///
///     KORVANE_ENUM(KVLogLevel, int32_t, All = 0, Trace = 1, Log = 2);
///
/// Inside a class, `KORVANE_NESTED_ENUM` does the same.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The names and values of one enumeration, in declaration order.
class EnumTable {
public:
    // The name is an owned copy, so an entry does not depend on the declaration text it was cut
    // from.
    struct Entry {
        std::string name;
        int64_t value;
    };

    // Names and values are matched by position only, so both must be in the same order; surplus
    // items on either side are dropped. The text is split at every comma, so an initialiser must
    // not contain one, even inside parentheses.
    EnumTable(std::string_view typeName, std::string_view declaration, std::span<const int64_t> values);

    // The view points into this table. For a table made by the macros, which is a function's
    // static object, it stays valid until the program shuts down.
    std::string_view TypeName() const { return typeName_; }
    const std::vector<Entry>& Entries() const { return entries_; }

    /// The first name with this value, or none.
    std::optional<std::string_view> NameOf(int64_t value) const;
    // The match is exact, including case, and gives none for an unknown name. Two names that share
    // a value both resolve to it, although `NameOf` gives back only the first.
    std::optional<int64_t> ValueOf(std::string_view name) const;

private:
    std::string typeName_;
    // Filled by the constructor and changed by no method. Its order matters, since it decides
    // which of two names with the same value `NameOf` returns.
    std::vector<Entry> entries_;
};

namespace Detail {
// Makes an enumerator with its initialiser, such as `Name::x = 3`, usable as an array element. A
// cast binds tighter than `=`, so the enumerator is wrapped first and the `= 3` then calls the
// assignment below. Without the wrapper the code would assign to a constant and not compile.
template <class T>
struct EnumValue {
    T value;
    constexpr EnumValue(T v) : value(v) {}
    // Ignores the right-hand side, because the wrapped enumerator already has its final value. The
    // initialiser is still compiled here, outside the enum, so it must have a meaning there too: a
    // number does, but the bare name of another enumerator of the same enum does not.
    template <class U>
    constexpr const EnumValue& operator=(U) const {
        return *this;
    }
};
}  // namespace Detail

/// True for enumerations declared with KORVANE_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { KorvaneEnumTable(e) } -> std::same_as<const EnumTable&>;
};

// The unqualified call finds the overload by argument-dependent lookup, in the enum's own
// namespace or among the friends of the class that encloses it. `E{}` only selects the overload;
// its value is not used and need not belong to a declared enumerator.
template <NamedEnum E>
const EnumTable& EnumTableOf() {
    return KorvaneEnumTable(E{});
}

/// The name of a value, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    const auto& table = EnumTableOf<E>();
    // `UpdateType` with value 3 gives "HotUpdate", while 9, which has no entry, gives "9".
    if (auto name = table.NameOf(static_cast<int64_t>(value))) return std::string(*name);
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace Engine

// Forces one more scan of its argument. Some preprocessors, such as the traditional one of MSVC,
// pass `__VA_ARGS__` on as a single argument, and the extra scan splits it again.
#define KORVANE_ENUM_EXPAND(x) x
// `x` arrives with its initialiser, so `NoUpdate = 0` becomes the wrapped `UpdateType::NoUpdate =
// 0`. The comma at the end separates the array elements, and after the last one a braced list
// allows it.
#define KORVANE_ENUM_WRAP(Name, x) (::Engine::Detail::EnumValue<Name>)Name::x,
// End of the chain. A macro cannot expand itself again, so each list length has its own macro,
// which wraps the first enumerator and hands the rest to the macro for one fewer.
#define KORVANE_ENUM_F1(N, x) KORVANE_ENUM_WRAP(N, x)
#define KORVANE_ENUM_F2(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F1(N, __VA_ARGS__))
#define KORVANE_ENUM_F3(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F2(N, __VA_ARGS__))
#define KORVANE_ENUM_F4(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F3(N, __VA_ARGS__))
#define KORVANE_ENUM_F5(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F4(N, __VA_ARGS__))
#define KORVANE_ENUM_F6(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F5(N, __VA_ARGS__))
#define KORVANE_ENUM_F7(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F6(N, __VA_ARGS__))
#define KORVANE_ENUM_F8(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F7(N, __VA_ARGS__))
#define KORVANE_ENUM_F9(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F8(N, __VA_ARGS__))
#define KORVANE_ENUM_F10(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F9(N, __VA_ARGS__))
#define KORVANE_ENUM_F11(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F10(N, __VA_ARGS__))
#define KORVANE_ENUM_F12(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F11(N, __VA_ARGS__))
#define KORVANE_ENUM_F13(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F12(N, __VA_ARGS__))
#define KORVANE_ENUM_F14(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F13(N, __VA_ARGS__))
#define KORVANE_ENUM_F15(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F14(N, __VA_ARGS__))
#define KORVANE_ENUM_F16(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F15(N, __VA_ARGS__))
#define KORVANE_ENUM_F17(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F16(N, __VA_ARGS__))
#define KORVANE_ENUM_F18(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F17(N, __VA_ARGS__))
#define KORVANE_ENUM_F19(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F18(N, __VA_ARGS__))
#define KORVANE_ENUM_F20(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F19(N, __VA_ARGS__))
#define KORVANE_ENUM_F21(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F20(N, __VA_ARGS__))
#define KORVANE_ENUM_F22(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F21(N, __VA_ARGS__))
#define KORVANE_ENUM_F23(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F22(N, __VA_ARGS__))
#define KORVANE_ENUM_F24(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F23(N, __VA_ARGS__))
#define KORVANE_ENUM_F25(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F24(N, __VA_ARGS__))
#define KORVANE_ENUM_F26(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F25(N, __VA_ARGS__))
#define KORVANE_ENUM_F27(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F26(N, __VA_ARGS__))
#define KORVANE_ENUM_F28(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F27(N, __VA_ARGS__))
#define KORVANE_ENUM_F29(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F28(N, __VA_ARGS__))
#define KORVANE_ENUM_F30(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F29(N, __VA_ARGS__))
#define KORVANE_ENUM_F31(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F30(N, __VA_ARGS__))
#define KORVANE_ENUM_F32(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F31(N, __VA_ARGS__))
#define KORVANE_ENUM_F33(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F32(N, __VA_ARGS__))
#define KORVANE_ENUM_F34(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F33(N, __VA_ARGS__))
#define KORVANE_ENUM_F35(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F34(N, __VA_ARGS__))
#define KORVANE_ENUM_F36(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F35(N, __VA_ARGS__))
#define KORVANE_ENUM_F37(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F36(N, __VA_ARGS__))
#define KORVANE_ENUM_F38(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F37(N, __VA_ARGS__))
#define KORVANE_ENUM_F39(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F38(N, __VA_ARGS__))
// The longest list supported. A 41st enumerator takes three changes together: an F41 that calls
// this macro, a `_41` parameter before `NAME` in the picker, and F41 placed ahead of F40 in the
// list below.
#define KORVANE_ENUM_F40(N, x, ...) KORVANE_ENUM_WRAP(N, x) KORVANE_ENUM_EXPAND(KORVANE_ENUM_F39(N, __VA_ARGS__))
// Expands to its 41st argument, whatever the first 40 are.
#define KORVANE_ENUM_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                          _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38,  \
                          _39, _40, NAME, ...)                                                                       \
    NAME
// The enumerators come first and push the macro names to the right, so the 41st argument is the
// macro for their count. The four of `UpdateType` put F40 in place 5 and F4 in place 41, and F4 is
// then called with the enum's name and the list.
#define KORVANE_ENUM_EACH(N, ...)                                                                                   \
    KORVANE_ENUM_EXPAND(KORVANE_ENUM_PICK(                                                                          \
        __VA_ARGS__, KORVANE_ENUM_F40, KORVANE_ENUM_F39, KORVANE_ENUM_F38, KORVANE_ENUM_F37, KORVANE_ENUM_F36,      \
        KORVANE_ENUM_F35, KORVANE_ENUM_F34, KORVANE_ENUM_F33, KORVANE_ENUM_F32, KORVANE_ENUM_F31, KORVANE_ENUM_F30, \
        KORVANE_ENUM_F29, KORVANE_ENUM_F28, KORVANE_ENUM_F27, KORVANE_ENUM_F26, KORVANE_ENUM_F25, KORVANE_ENUM_F24, \
        KORVANE_ENUM_F23, KORVANE_ENUM_F22, KORVANE_ENUM_F21, KORVANE_ENUM_F20, KORVANE_ENUM_F19, KORVANE_ENUM_F18, \
        KORVANE_ENUM_F17, KORVANE_ENUM_F16, KORVANE_ENUM_F15, KORVANE_ENUM_F14, KORVANE_ENUM_F13, KORVANE_ENUM_F12, \
        KORVANE_ENUM_F11, KORVANE_ENUM_F10, KORVANE_ENUM_F9, KORVANE_ENUM_F8, KORVANE_ENUM_F7, KORVANE_ENUM_F6,     \
        KORVANE_ENUM_F5, KORVANE_ENUM_F4, KORVANE_ENUM_F3, KORVANE_ENUM_F2, KORVANE_ENUM_F1)(N, __VA_ARGS__))

// The function body shared by both declaring macros. The table is a local static, so it is built
// once, on the first call, and C++ makes that initialisation thread-safe. `#Name` and
// `#__VA_ARGS__` keep the type name and the list as they were written, and the values are gathered
// in the same order, which the pairing by position needs. The `static_assert(true)` after the body
// in those macros gives the semicolon at the place of use something to end.
#define KORVANE_ENUM_TABLE_BODY(Name, ...)                                                              \
    {                                                                                                   \
        static const ::Engine::EnumTable table = [] {                                                   \
            const ::Engine::Detail::EnumValue<Name> wrapped[] = {KORVANE_ENUM_EACH(Name, __VA_ARGS__)}; \
            int64_t values[sizeof(wrapped) / sizeof(wrapped[0])];                                       \
            for (size_t i = 0; i < sizeof(wrapped) / sizeof(wrapped[0]); ++i)                           \
                values[i] = static_cast<int64_t>(wrapped[i].value);                                     \
            return ::Engine::EnumTable(#Name, #__VA_ARGS__, values);                                    \
        }();                                                                                            \
        return table;                                                                                   \
    }

/// Declares `enum class Name : Underlying { ... }` at namespace scope together with its names.
#define KORVANE_ENUM(Name, Underlying, ...)                                   \
    enum class Name : Underlying { __VA_ARGS__ };                             \
    [[maybe_unused]] inline const ::Engine::EnumTable& KorvaneEnumTable(Name) \
        KORVANE_ENUM_TABLE_BODY(Name, __VA_ARGS__) static_assert(true)

/// The same inside a class.
#define KORVANE_NESTED_ENUM(Name, Underlying, ...)                            \
    enum class Name : Underlying { __VA_ARGS__ };                             \
    [[maybe_unused]] friend const ::Engine::EnumTable& KorvaneEnumTable(Name) \
        KORVANE_ENUM_TABLE_BODY(Name, __VA_ARGS__) static_assert(true)
