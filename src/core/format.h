#pragma once
/// Text formatting with numbered placeholders: `Format("{0} of {1:F2}", name, ratio)`.
///
/// A placeholder is `{index[,alignment][:spec]}`; `{{` and `}}` stand for single braces, any other
/// brace is a `FormatError`. Booleans print as True and False, named enumerations by name, and
/// numbers the same on every machine: the process locale never matters. Specs: for integers
/// D, X, N, F, E, G and P; for floating-point numbers F, N, E, G, P and R; custom patterns of 0, #,
/// "," and "."; for dates the custom patterns of `DateTime`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/enum.h"

namespace Engine {

class DateTime;

/// One argument of a format call. It refers to the caller's value, so it lives only as long as
/// the call.
class FormatArg {
public:
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Float, Double, String, Date, Custom };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : kind_(Kind::Bool) { int_ = v; }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::UInt;
            uint_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(char c) : kind_(Kind::String), text_(&c_, 1), c_(c) {}
    FormatArg(float v) : kind_(Kind::Float) { double_ = v; }
    FormatArg(double v) : kind_(Kind::Double) { double_ = v; }
    FormatArg(std::string_view v) : kind_(Kind::String), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::String), text_(v) {}
    FormatArg(const char* v) : kind_(v ? Kind::String : Kind::Null), text_(v ? v : "") {}
    FormatArg(const DateTime& v);
    template <NamedEnum E>
    FormatArg(E v) : kind_(Kind::Custom), write_(&WriteEnum<E>) {
        int_ = static_cast<int64_t>(v);
    }
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& v) : kind_(Kind::Custom), custom_(&v), write_(&WriteCustom<T>) {}

    Kind GetKind() const { return kind_; }
    /// Appends the argument's text under a spec (empty for the default form).
    void AppendTo(std::string& out, std::string_view spec) const;

private:
    template <NamedEnum E>
    static void WriteEnum(std::string& out, const FormatArg& self) {
        out += EnumName(static_cast<E>(self.int_));
    }
    template <class T>
    static void WriteCustom(std::string& out, const FormatArg& self) {
        out += static_cast<const T*>(self.custom_)->ToString();
    }

    Kind kind_ = Kind::Null;
    union {
        int64_t int_ = 0;
        uint64_t uint_;
        double double_;
    };
    std::string_view text_;
    char c_ = 0;
    const void* custom_ = nullptr;
    void (*write_)(std::string&, const FormatArg&) = nullptr;
    const DateTime* date_ = nullptr;
};

/// Formats with an argument list built at run time.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
void FormatListTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// The default text form of one value, as `{0}` would print it.
template <class T>
std::string ToText(const T& value) {
    std::string out;
    FormatArg(value).AppendTo(out, {});
    return out;
}

/// A list of owned values whose FormatArgs can be handed to FormatList; used where the arguments
/// come from outside (scripts) and have to be kept.
class FormatValues {
public:
    void AddNull() { Add(Item{FormatArg::Kind::Null}); }
    void Add(bool v);
    void Add(int64_t v);
    void Add(double v);
    void Add(std::string v);
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    /// The arguments; valid until this list changes.
    std::vector<FormatArg> Args() const;

private:
    struct Item {
        FormatArg::Kind kind;
        int64_t i = 0;
        double d = 0;
        std::string s;
    };
    void Add(Item item) { items_.push_back(std::move(item)); }
    std::vector<Item> items_;
};

}  // namespace Engine
