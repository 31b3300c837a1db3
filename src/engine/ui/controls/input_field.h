#pragma once
/// A text entry control: pressing it selects it and puts the caret where it was pressed; while it
/// is selected, typed text, backspace, delete and the arrows edit the text (up and down go to the
/// start and the end), which its text control shows with a caret. Return ends a single-line
/// edit; leaving the field ends any edit, and both raise `onEndEdit`. Every change raises
/// `onValueChanged`. The content type keeps out what does not belong: an integer takes digits and
/// a leading minus, a decimal number one point more, alphanumeric text only ASCII letters and
/// digits, and a password shows a mask. The placeholder shows while the text is empty.
#include <cstdint>
#include <string>

#include "core/enum.h"
#include "core/event.h"
#include "core/handle.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text_editor.h"

namespace Engine::UI::Controls {

class Text;

KORVANE_ENUM(ContentType, int32_t, Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4);
KORVANE_ENUM(LineType, int32_t, SingleLine = 0, MultiLineNewline = 1);

class InputField : public Selectable {
public:
    void OnEnable() override;
    void Update() override;

    std::string text() const { return editor_.text(); }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    /// Code points; 0 for no limit.
    int32_t characterLimit() const { return static_cast<int32_t>(editor_.maxLength); }
    void SetCharacterLimit(int32_t limit);
    bool readOnly = false;
    bool isFocused() const { return IsSelected(); }
    int32_t caretPosition() const { return static_cast<int32_t>(editor_.caret()); }
    void SetCaretPosition(int32_t position);

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    /// Types text as the keyboard would: the content type's rules and the limit apply.
    void Type(const std::string& typed);

    void OnPointerDown(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    bool Accepts(char32_t c) const;
    void Keys();
    void Edited();
    void Show();

    TextEditor editor_;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool editing_ = false;
};

}  // namespace Engine::UI::Controls
