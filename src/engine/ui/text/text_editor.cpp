/*
 * Keeps a UTF-8 string with its length, caret and anchor counted in code points, and turns
 * positions into byte offsets only when the string is cut. Typed text runs through the filter,
 * then the length limit, then replaces the selection; deleting a selection takes the same path
 * with nothing typed. An edit has to update the length along with the text, since clamping, the
 * limit and the mask rely on it.
 */
#include "engine/ui/text/text_editor.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/format.h"
#include "core/text.h"
#include "engine/scene/log.h"
#include "engine/ui/text/line_breaking.h"
#include "engine/ui/text/text_index.h"

namespace Engine::UI {

/// The compiled restrict pattern, anchored at both ends so it must match a character whole.
struct TextEditor::Pattern {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    ~Pattern() {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
    bool Matches(std::string_view character) const {
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(character.data()), character.size(), 0, 0, match,
                           nullptr) >= 0;
    }
};

TextEditor::TextEditor() = default;
TextEditor::~TextEditor() = default;

void TextEditor::SetText(std::string text) {
    text_ = std::move(text);
    length_ = TextIndex::CodePointCount(text_);
    caret_ = anchor_ = length_;
}

std::string TextEditor::SelectedText() const {
    return std::string(TextIndex::SubstrCodePoints(text_, selectionStart(), selectionEnd() - selectionStart()));
}

void TextEditor::SetCaret(size_t position, bool extend) {
    caret_ = Clamp(position);
    if (!extend) anchor_ = caret_;
}

void TextEditor::Select(size_t anchor, size_t caret) {
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
}

void TextEditor::SelectAll() { Select(0, length_); }

void TextEditor::SetRestrict(std::string pattern) {
    restrict_ = std::move(pattern);
    // The old pattern goes first, so an empty or failing one leaves no filter instead of the
    // previous one.
    pattern_.reset();
    if (restrict_.empty()) return;
    // The group holds alternatives together: "a|b" becomes "(?:a|b)\z", where without it the end
    // test would bind to "b" alone. Characters are tested singly, so a pattern that needs two,
    // such as "[0-9]{2}", lets nothing through.
    const std::string whole = "(?:" + restrict_ + ")\\z";
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(whole.data()), whole.size(),
                                     PCRE2_UTF | PCRE2_ANCHORED | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof(message));
        Debug::LogError(Format("input restrict \"{0}\": {1}", restrict_, reinterpret_cast<const char*>(message)));
        return;
    }
    pattern_ = std::make_unique<Pattern>();
    pattern_->code = code;
    pattern_->match = pcre2_match_data_create_from_pattern(code, nullptr);
}

std::string TextEditor::Filter(std::string_view typed) const {
    std::string kept;
    size_t pos = 0;
    while (pos < typed.size()) {
        const char32_t c = Text::DecodeUtf8(typed, pos);
        // Decoding has already moved pos on, so a continue drops just this character; "\r\n" lands
        // as "\n" in a multi-line input.
        if (c == U'\r') continue;
        if (singleLine && c == U'\n') continue;
        std::string character;
        Text::AppendUtf8(character, c);  // an invalid byte becomes U+FFFD
        if (pattern_ && !pattern_->Matches(character)) continue;
        kept += character;
    }
    return kept;
}

bool TextEditor::Insert(std::string_view typed) {
    std::string kept = Filter(typed);
    const size_t from = selectionStart();
    const size_t removed = selectionEnd() - from;
    if (maxLength > 0) {
        // Compared before subtracting, because the counts are unsigned and set text may already
        // exceed the limit. With a limit of 5, 5 characters and 2 of them selected, room is 5 - 3
        // = 2, so "abc" lands as "ab".
        const size_t room = maxLength > length_ - removed ? maxLength - (length_ - removed) : 0;
        kept = std::string(TextIndex::SubstrCodePoints(kept, 0, room));
    }
    // With nothing kept, a selection is still removed, which both delete methods count on.
    if (kept.empty() && removed == 0) return false;
    const size_t begin = TextIndex::ByteOfCodePoint(text_, from);
    const size_t end = TextIndex::ByteOfCodePoint(text_, from + removed);
    text_.replace(begin, end - begin, kept);
    const size_t added = TextIndex::CodePointCount(kept);
    length_ = length_ - removed + added;
    caret_ = anchor_ = from + added;
    return true;
}

// Needs from <= to <= length. Both byte offsets are found before the cut, while the text still
// matches the positions.
void TextEditor::Erase(size_t from, size_t to) {
    const size_t begin = TextIndex::ByteOfCodePoint(text_, from);
    const size_t end = TextIndex::ByteOfCodePoint(text_, to);
    text_.erase(begin, end - begin);
    length_ -= to - from;
    caret_ = anchor_ = from;
}

bool TextEditor::DeleteBackward(bool word) {
    if (HasSelection()) return Insert({});
    if (caret_ == 0) return false;
    Erase(word ? WordBefore(caret_) : caret_ - 1, caret_);
    return true;
}

bool TextEditor::DeleteForward(bool word) {
    if (HasSelection()) return Insert({});
    if (caret_ >= length_) return false;
    Erase(caret_, word ? WordAfter(caret_) : caret_ + 1);
    return true;
}

void TextEditor::MoveLeft(bool extend, bool word) {
    // A plain arrow only collapses the selection to its near edge; a word move starts from the
    // caret instead.
    if (HasSelection() && !extend && !word) return SetCaret(selectionStart());
    // At 0 the subtraction would wrap to a huge value, which clamping would turn into the end of
    // the text.
    SetCaret(word ? WordBefore(caret_) : (caret_ > 0 ? caret_ - 1 : 0), extend);
}

void TextEditor::MoveRight(bool extend, bool word) {
    if (HasSelection() && !extend && !word) return SetCaret(selectionEnd());
    SetCaret(word ? WordAfter(caret_) : caret_ + 1, extend);
}

void TextEditor::MoveHome(bool extend) { SetCaret(0, extend); }
void TextEditor::MoveEnd(bool extend) { SetCaret(length_, extend); }

namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    size_t pos = 0;
    while (pos < text.size())
        out.push_back(Text::DecodeUtf8(text, pos));
    return out;
}

}  // namespace

size_t TextEditor::WordBefore(size_t position) const {
    const std::u32string chars = Decode(text_);
    size_t at = std::min(position, chars.size());
    // Gaps are passed first, then one word: in "ab  cd", position 4 steps back over two spaces to
    // 2, then over the letters to 0.
    while (at > 0 && !LineBreaking::IsWordChar(chars[at - 1]) && !LineBreaking::IsIdeographic(chars[at - 1]))
        --at;
    if (at > 0 && LineBreaking::IsIdeographic(chars[at - 1])) return at - 1;
    while (at > 0 && LineBreaking::IsWordChar(chars[at - 1]))
        --at;
    return at;
}

// Mirrors WordBefore but looks at the character after the position: in "ab  cd", position 2 skips
// to 4 and ends at 6.
size_t TextEditor::WordAfter(size_t position) const {
    const std::u32string chars = Decode(text_);
    size_t at = std::min(position, chars.size());
    while (at < chars.size() && !LineBreaking::IsWordChar(chars[at]) && !LineBreaking::IsIdeographic(chars[at]))
        ++at;
    if (at < chars.size() && LineBreaking::IsIdeographic(chars[at])) return at + 1;
    while (at < chars.size() && LineBreaking::IsWordChar(chars[at]))
        ++at;
    return at;
}

// Gives one mask per code point, not per byte, so caret and selection positions hold for the shown
// text too.
std::string TextEditor::DisplayText() const {
    if (!password) return text_;
    std::string mask;
    Text::AppendUtf8(mask, maskChar);
    std::string shown;
    shown.reserve(mask.size() * length_);
    for (size_t i = 0; i < length_; ++i)
        shown += mask;
    return shown;
}

}  // namespace Engine::UI
