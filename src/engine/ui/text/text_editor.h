#pragma once
/// The editing state of a text input: the text, the caret and the selection, and the edits a
/// keyboard makes. Positions count code points (see text_index.h for the other counts). Typed and
/// pasted text passes the input's rules before it lands: a single-line input drops line breaks,
/// the restrict pattern keeps only the characters it matches, and the maximum length cuts what
/// would not fit. Text set as a whole is taken as it is.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::UI {

class TextEditor {
public:
    TextEditor();
    ~TextEditor();
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    const std::string& text() const { return text_; }
    /// Replaces the text; the caret goes to its end.
    void SetText(std::string text);
    size_t length() const { return length_; }

    /// The caret, and the other end of the selection; equal when nothing is selected.
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    size_t selectionStart() const { return std::min(caret_, anchor_); }
    size_t selectionEnd() const { return std::max(caret_, anchor_); }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;

    /// Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks.
    void SetCaret(size_t position, bool extend = false);
    void Select(size_t anchor, size_t caret);
    void SelectAll();

    /// Replaces the selection with text that passes the rules; returns whether anything changed.
    bool Insert(std::string_view text);
    bool ReplaceSelection(std::string_view text) { return Insert(text); }
    /// Deletes the selection, or else the character (or word) before or after the caret.
    bool DeleteBackward(bool word = false);
    bool DeleteForward(bool word = false);

    void MoveLeft(bool extend = false, bool word = false);
    void MoveRight(bool extend = false, bool word = false);
    void MoveHome(bool extend = false);
    void MoveEnd(bool extend = false);
    /// Where the caret lands moving one word: the start of the word before, or the end of the one
    /// after. Letters and digits make words, each Chinese character is a word of its own.
    size_t WordBefore(size_t position) const;
    size_t WordAfter(size_t position) const;

    /// The text as it is shown: in password mode every character becomes the mask.
    std::string DisplayText() const;

    /// 0 for no limit; counted in code points.
    size_t maxLength = 0;
    bool singleLine = true;
    bool password = false;
    char32_t maskChar = U'*';
    /// A regular expression (PCRE2, UTF-8) that each typed character must match as a whole, e.g.
    /// "[0-9]"; empty for none. A pattern that does not compile is logged and keeps nothing out.
    const std::string& restrict() const { return restrict_; }
    void SetRestrict(std::string pattern);

    /// What of a typed text passes the rules (line breaks, restrict pattern), before the length limit.
    std::string Filter(std::string_view typed) const;

private:
    struct Pattern;
    size_t Clamp(size_t position) const { return position > length_ ? length_ : position; }
    void Erase(size_t from, size_t to);

    std::string text_;
    size_t length_ = 0;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    std::string restrict_;
    std::unique_ptr<Pattern> pattern_;
};

}  // namespace Engine::UI
