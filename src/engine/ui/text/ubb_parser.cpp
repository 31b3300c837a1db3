/*
 * Turns bracket markup into formatted runs in one walk over the text. Parse cuts out bracketed
 * pieces and decides whether each is a tag or plain text, while Builder gathers plain text until
 * the format changes and keeps the stack of open tags. The format in force is worked out from the
 * base format and that stack, which lets tags close out of order. A tag must pass Valid before
 * Apply sees it, except a bare url tag, whose target Parse fills in itself.
 */
#include "engine/ui/text/ubb_parser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/text.h"
#include "engine/ui/text/font.h"

namespace Engine::UI {

namespace {

/// An open tag and its value, as written.
struct OpenTag {
    std::string name;
    std::string value;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#rrggbb" or "#aarrggbb"; anything else gives no colour. With nine characters alpha comes
// first, so "#80ff0000" reads as the bytes 128, 255, 0, 0 and becomes red 255 at alpha 128.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 0};
    const size_t count = (value.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int high = HexDigit(value[1 + 2 * i]);
        const int low = HexDigit(value[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    if (count == 3) return Color(Color32(bytes[0], bytes[1], bytes[2], 255));
    return Color(Color32(bytes[1], bytes[2], bytes[3], bytes[0]));  // #aarrggbb
}

bool IsFlag(std::string_view name) { return name == "b" || name == "i" || name == "u" || name == "s"; }

/// Whether an opening tag is one this parser knows, with a value that reads.
bool Valid(const OpenTag& tag) {
    if (IsFlag(tag.name)) return tag.value.empty();
    if (tag.name == "color") return ParseColor(tag.value).has_value();
    if (tag.name == "size") {
        int64_t size = 0;
        return Text::ParseInt(tag.value, size) && size >= FontLimits::kMinSize && size <= FontLimits::kMaxSize;
    }
    if (tag.name == "font") return !tag.value.empty();
    return tag.name == "url";
}

// Expects a tag that passed Valid: the colour is dereferenced and the size used with no further
// test.
void Apply(const OpenTag& tag, TextFormat& format, std::string& link) {
    if (tag.name == "b") format.bold = true;
    if (tag.name == "i") format.italic = true;
    if (tag.name == "u") format.underline = true;
    if (tag.name == "s") format.strikethrough = true;
    if (tag.name == "color") format.color = *ParseColor(tag.value);
    if (tag.name == "font") format.font = tag.value;
    if (tag.name == "url") link = tag.value;
    if (tag.name == "size") {
        int64_t size = 0;
        Text::ParseInt(tag.value, size);
        format.size = static_cast<int32_t>(size);
    }
}

/// Finds closing tags such as "[/img]", in any letter case. A search that fails is remembered,
/// so a text full of tags that are never closed is still read in one pass.
class ClosingFinder {
public:
    ClosingFinder(std::string_view text, std::string_view closing) : text_(text), closing_(closing) {}

    size_t Find(size_t from) {
        // When nothing was found from one position, nothing can be found from a later one, so the
        // search is skipped.
        if (from >= missingFrom_) return std::string_view::npos;
        // Only the text's letter is lowered, so the closing tag must be given in lower case.
        const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b; };
        const auto at = std::search(text_.begin() + static_cast<ptrdiff_t>(from), text_.end(), closing_.begin(),
                                    closing_.end(), same);
        if (at == text_.end()) {
            missingFrom_ = from;
            return std::string_view::npos;
        }
        return static_cast<size_t>(at - text_.begin());
    }

private:
    std::string_view text_;
    std::string_view closing_;
    size_t missingFrom_ = std::string_view::npos;
};

class Builder {
public:
    // The base format and the parser are held by reference and must outlive the builder.
    Builder(const TextFormat& base, const UBBParser& parser) : base_(base), format_(base), parser_(parser) {}

    void Text(std::string_view text) { pending_.append(text); }

    void Open(OpenTag tag) {
        Flush();
        tags_.push_back(std::move(tag));
        Recompute();
    }
    /// Closes the latest open tag of a name; false when none is open.
    bool Close(std::string_view name) {
        // Walking from the back finds the latest tag of the name. In "[b][i]x[/b]y[/i]" x is bold
        // and italic, and y is italic alone.
        for (auto it = tags_.rbegin(); it != tags_.rend(); ++it) {
            if (it->name != name) continue;
            // Pending text was written under the old tags, so it must become a run before the
            // stack changes.
            Flush();
            tags_.erase(std::next(it).base());
            Recompute();
            return true;
        }
        return false;
    }
    void Image(std::string url) {
        Flush();
        TextRun run;
        run.format = format_;
        run.link = link_;
        run.imageUrl = std::move(url);
        run.imageWidth = parser_.defaultImageWidth;
        run.imageHeight = parser_.defaultImageHeight;
        runs_.push_back(std::move(run));
    }
    RichText Finish() {
        Flush();
        return std::move(runs_);
    }

private:
    void Flush() {
        if (pending_.empty()) return;
        // Joins text whose format and link did not change after all: "a[b][/b]c" gives the single
        // run "ac". An image run is not extended, so text after it starts a run of its own.
        if (!runs_.empty() && !runs_.back().IsImage() && runs_.back().format == format_ && runs_.back().link == link_) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back(TextRun{pending_, format_, link_, {}, 0, 0});
        }
        pending_.clear();
    }
    // Starts again from the base because applying a tag overwrites the earlier value: when an
    // inner colour closes, the outer one comes back from the stack.
    void Recompute() {
        format_ = base_;
        link_.clear();
        for (const OpenTag& tag : tags_)
            Apply(tag, format_, link_);
    }

    const TextFormat& base_;
    TextFormat format_;
    std::string link_;
    const UBBParser& parser_;
    std::vector<OpenTag> tags_;
    std::string pending_;
    RichText runs_;
};

}  // namespace

RichText UBBParser::Parse(std::string_view text, const TextFormat& base) const {
    Builder out(base, *this);
    ClosingFinder imageEnd(text, "[/img]");
    ClosingFinder linkEnd(text, "[/url]");
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('[', pos);
        if (open == std::string_view::npos) {
            out.Text(text.substr(pos));
            break;
        }
        out.Text(text.substr(pos, open - pos));
        const size_t close = text.find(']', open + 1);
        const size_t nested = text.find('[', open + 1);
        // In "[x [b]" the second bracket comes before the first "]", so the first is plain text
        // and reading resumes right after it. With no further bracket, nested is npos and the test
        // fails.
        if (close == std::string_view::npos || nested < close) {  // no tag here: the bracket is text
            out.Text("[");
            pos = open + 1;
            continue;
        }
        const std::string_view body = text.substr(open + 1, close - open - 1);
        const size_t equals = body.find('=');
        OpenTag tag{Text::ToLowerAscii(body.substr(0, equals)),
                    equals == std::string_view::npos ? std::string() : std::string(body.substr(equals + 1))};
        pos = close + 1;
        if (!tag.name.empty() && tag.name[0] == '/') {
            // A closing tag with a value, or with nothing open under its name, goes back into the
            // text as written.
            if (!tag.value.empty() || !out.Close(std::string_view(tag.name).substr(1)))
                out.Text(text.substr(open, pos - open));
            continue;
        }
        if (tag.name == "img" && tag.value.empty()) {
            const size_t end = imageEnd.Find(pos);
            if (end != std::string_view::npos) {
                out.Image(std::string(text.substr(pos, end - pos)));
                // Steps over the six characters of "[/img]"; the address itself is not read for
                // tags.
                pos = end + 6;
                continue;
            }
        } else if (tag.name == "url" && equals == std::string_view::npos) {
            // [url]target[/url]: the text is its own target.
            const size_t end = linkEnd.Find(pos);
            if (end != std::string_view::npos) {
                // The position stays at the start of the target, so the loop reads it next as the
                // link's content and "[/url]" then closes the tag.
                tag.value = std::string(text.substr(pos, end - pos));
                out.Open(std::move(tag));
                continue;
            }
        } else if (Valid(tag)) {
            out.Open(std::move(tag));
            continue;
        }
        // Reached by unknown tags, values that do not read, and an image or bare url tag with no
        // closing tag.
        out.Text(text.substr(open, pos - open));
    }
    return out.Finish();
}

std::string UBBParser::PlainText(std::string_view text) const {
    std::string plain;
    for (const TextRun& run : Parse(text))
        plain += run.text;
    return plain;
}

}  // namespace Engine::UI
