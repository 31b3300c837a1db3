/*
 * Reads JSON text into a tree of Json values, writes a tree back as text, and gives typed access
 * to it. Parse runs a recursive-descent parser over one shared position: Value picks a reader by
 * the next character, and Object and Array call Value again one level deeper. Dump walks the tree
 * the same way, appending to one string. Const access to a wrong type yields a fallback, null or
 * an empty container, while Push, At and the non-const Items and Members turn null into the
 * container they need and throw on other types.
 */
#include "core/json.h"

#include <charconv>
#include <cmath>

#include "core/error.h"
#include "core/text.h"

namespace Engine {

namespace {

// Shared results for lookups that find nothing. The accessors return references, so these have to
// outlive the call and stay unchanged.
const Json kNull;
const std::string kEmpty;
const Json::ArrayItems kNoItems;
const Json::ObjectMembers kNoMembers;

// Limits recursion, since each nested array or object uses more call stack. The top value has
// depth 0, so a value at depth 512 is read and one at depth 513 fails.
constexpr int kMaxDepth = 512;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Json Document() {
        SkipBom();
        Json value = Value(0);
        Space();
        if (pos_ != text_.size()) Fail("unexpected text after the document");
        return value;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw DataError("JSON: " + std::string(what) + " at byte " + std::to_string(pos_));
    }
    // Moves past a byte order mark without cutting it off, so byte offsets in error messages still
    // count from the start of the text.
    void SkipBom() {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }
    void Space() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }
    bool Take(char c) {
        Space();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) {
            const char message[] = {'e', 'x', 'p', 'e', 'c', 't', 'e', 'd', ' ', '\'', c, '\'', 0};
            Fail(message);
        }
    }
    // Consumes the word only on a full match. What follows is left to the caller: in truex, the x
    // is rejected after true has been read.
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    // The readers called from here rely on pos_ still standing on the first character of the
    // value; those for objects, arrays and strings skip it themselves.
    Json Value(int depth) {
        if (depth > kMaxDepth) Fail("nesting too deep");
        Space();
        if (pos_ >= text_.size()) Fail("unexpected end");
        const char c = text_[pos_];
        if (c == '{') return Object(depth);
        if (c == '[') return Array(depth);
        if (c == '"') return Json(String());
        if (c == 't' && Word("true")) return Json(true);
        if (c == 'f' && Word("false")) return Json(false);
        if (c == 'n' && Word("null")) return Json();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        Fail("unexpected character");
    }

    Json Object(int depth) {
        ++pos_;
        Json object = Json::MakeObject();
        auto& members = object.Members();
        // The empty object is handled here because a member name is required from now on, which
        // also makes a comma before the closing brace an error.
        if (Take('}')) return object;
        do {
            Space();
            if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a member name");
            std::string key = String();
            Expect(':');
            // Members are appended in reading order without a check for repeats. For {"a":1,"a":2}
            // both are kept, and Find returns the first, 1.
            members.emplace_back(std::move(key), Value(depth + 1));
        } while (Take(','));
        Expect('}');
        return object;
    }

    Json Array(int depth) {
        ++pos_;
        Json array = Json::MakeArray();
        if (Take(']')) return array;
        do {
            array.Push(Value(depth + 1));
        } while (Take(','));
        Expect(']');
        return array;
    }

    uint32_t Hex4() {
        if (pos_ + 4 > text_.size()) Fail("short \\u escape");
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                Fail("bad \\u escape");
            }
        }
        return value;
    }

    std::string String() {
        ++pos_;  // the opening quote
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) Fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            // The cast matters where char is signed: bytes of 0x80 and above in UTF-8 text would
            // otherwise be negative and be rejected here.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) Fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = Hex4();
                    // Characters above U+FFFF arrive as two escapes, a high and a low surrogate.
                    // For D83D and DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                        const size_t save = pos_;
                        pos_ += 2;
                        const uint32_t low = Hex4();
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            // The second escape is not a low surrogate, so go back and let the
                            // loop read it on its own.
                            pos_ = save;
                        }
                    }
                    Text::AppendUtf8(out, cp);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
    }

    // Gathers characters that can occur in a number and leaves the grammar to from_chars, which
    // must consume them all: 1-2 is gathered whole and then fails because conversion stops after
    // the 1.
    Json Number() {
        const size_t start = pos_;
        bool integral = true;
        if (text_[pos_] == '-') ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
                ++pos_;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                integral = false;
                ++pos_;
            } else {
                break;
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            int64_t value = 0;
            const auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc() && result.ptr == last) return Json(value);
        }
        // Reached for fractions and exponents, and also for whole numbers that do not fit int64_t:
        // 9223372036854775808 becomes a double. A value too large for a double, such as 1e999,
        // fails.
        double value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last) Fail("bad number");
        return Json(value);
    }

    std::string_view text_;
    size_t pos_ = 0;
};

void DumpString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                // Control characters without a short escape get four hex digits, so byte 0x1F ends
                // in 001f. Bytes from 0x80 up are copied unchanged, which keeps UTF-8 text as it
                // is.
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xF];
                    out += hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void DumpValue(std::string& out, const Json& value, int indent, int level) {
    // A negative indent means compact output, so this adds nothing. Indent 2 at depth 3 gives a
    // line break and six spaces; indent 0 gives the line break alone.
    const auto newline = [&](int depth) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
    };
    switch (value.GetType()) {
        case Json::Type::Null:
            out += "null";
            break;
        case Json::Type::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case Json::Type::Int:
            out += std::to_string(value.AsInt());
            break;
        case Json::Type::Double: {
            const double d = value.AsDouble();
            // JSON has no text for infinity or NaN, so they are written as null and do not come
            // back as numbers.
            if (!std::isfinite(d)) {
                out += "null";
                break;
            }
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            out.append(buffer, result.ptr);
            break;
        }
        case Json::Type::String:
            DumpString(out, value.AsString());
            break;
        case Json::Type::Array: {
            out += '[';
            const auto& items = value.Items();
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                newline(level + 1);
                DumpValue(out, items[i], indent, level + 1);
            }
            if (!items.empty()) newline(level);
            out += ']';
            break;
        }
        case Json::Type::Object: {
            out += '{';
            const auto& members = value.Members();
            for (size_t i = 0; i < members.size(); ++i) {
                if (i) out += ',';
                newline(level + 1);
                DumpString(out, members[i].first);
                out += indent < 0 ? ":" : ": ";
                DumpValue(out, members[i].second, indent, level + 1);
            }
            if (!members.empty()) newline(level);
            out += '}';
            break;
        }
    }
}

}  // namespace

Json Json::Parse(std::string_view text) { return Parser(text).Document(); }

std::string Json::Dump(int indent) const {
    std::string out;
    DumpValue(out, *this, indent, 0);
    return out;
}

bool Json::AsBool(bool fallback) const {
    if (const auto* v = std::get_if<bool>(&value_)) return *v;
    return fallback;
}

int64_t Json::AsInt(int64_t fallback) const {
    if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
    if (const auto* d = std::get_if<double>(&value_)) {
        // The limits lie just inside the int64_t range, because casting a double outside it is
        // undefined. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2, while 1e19 gives
        // the fallback.
        if (std::isfinite(*d) && *d >= -9.2e18 && *d <= 9.2e18) return static_cast<int64_t>(*d);
    }
    return fallback;
}

double Json::AsDouble(double fallback) const {
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    if (const auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
    return fallback;
}

const std::string& Json::AsString() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return kEmpty;
}

std::string Json::AsString(std::string_view fallback) const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return std::string(fallback);
}

size_t Json::Size() const {
    if (const auto* a = std::get_if<ArrayItems>(&value_)) return a->size();
    if (const auto* o = std::get_if<ObjectMembers>(&value_)) return o->size();
    return 0;
}

const Json& Json::operator[](size_t index) const {
    const auto* a = std::get_if<ArrayItems>(&value_);
    return a && index < a->size() ? (*a)[index] : kNull;
}

// Takes the item by value, so pushing a copy of one of this array's own items works even when the
// vector moves its storage. The returned reference can become invalid at the next Push.
Json& Json::Push(Json item) {
    if (IsNull()) value_ = ArrayItems{};
    auto* a = std::get_if<ArrayItems>(&value_);
    if (!a) throw InvalidOperationError("JSON: Push on a value that is not an array");
    a->push_back(std::move(item));
    return a->back();
}

const Json::ArrayItems& Json::Items() const {
    const auto* a = std::get_if<ArrayItems>(&value_);
    return a ? *a : kNoItems;
}

// A plain read on a non-const Json picks this overload too, so it can turn a null into an empty
// array or throw where the const one would yield an empty list.
Json::ArrayItems& Json::Items() {
    if (IsNull()) value_ = ArrayItems{};
    auto* a = std::get_if<ArrayItems>(&value_);
    if (!a) throw InvalidOperationError("JSON: not an array");
    return *a;
}

// Linear search in member order. A null pointer means that the key is absent or that this is not
// an object.
const Json* Json::Find(std::string_view key) const {
    const auto* o = std::get_if<ObjectMembers>(&value_);
    if (!o) return nullptr;
    for (const auto& member : *o) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

// as_const selects the const overload, without which this would call itself forever. Casting const
// away is valid because this object is not const here.
Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

const Json& Json::operator[](std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : kNull;
}

Json& Json::Set(std::string_view key, Json value) {
    Json& slot = At(key);
    slot = std::move(value);
    return slot;
}

// The returned reference points into the member vector, so adding or erasing a member can
// invalidate it.
Json& Json::At(std::string_view key) {
    if (Json* found = Find(key)) return *found;
    auto& members = Members();
    members.emplace_back(std::string(key), Json());
    return members.back().second;
}

bool Json::Erase(std::string_view key) {
    auto* o = std::get_if<ObjectMembers>(&value_);
    if (!o) return false;
    for (auto it = o->begin(); it != o->end(); ++it) {
        if (it->first == key) {
            o->erase(it);
            return true;
        }
    }
    return false;
}

const Json::ObjectMembers& Json::Members() const {
    const auto* o = std::get_if<ObjectMembers>(&value_);
    return o ? *o : kNoMembers;
}

Json::ObjectMembers& Json::Members() {
    if (IsNull()) value_ = ObjectMembers{};
    auto* o = std::get_if<ObjectMembers>(&value_);
    if (!o) throw InvalidOperationError("JSON: not an object");
    return *o;
}

}  // namespace Engine
