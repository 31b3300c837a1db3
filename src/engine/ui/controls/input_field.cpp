/*
 * Connects an editor object, which holds the text, caret and selection, to a Text control that
 * displays them. While the field is focused, Update passes typed characters and keys to the
 * editor; Edited then refreshes the display and raises onValueChanged. Show copies the editor's
 * state to the screen and is called after changes to text or caret. An edit lasts from OnSelect to
 * OnDeselect, driven by the event system's selection.
 */
#include "engine/ui/controls/input_field.h"

#include <algorithm>

#include "core/text.h"
#include "engine/device/input.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"

namespace Engine::UI::Controls {

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    editor_.SetText(text);
    Show();
}

void InputField::SetText(const std::string& text) {
    if (text == editor_.text()) return;
    SetTextWithoutNotify(text);
    // Passes the editor's text rather than the argument, so listeners get what the field really
    // holds.
    onValueChanged.Invoke(editor_.text());
}

void InputField::SetContentType(ContentType type) {
    // The type filters what is typed from now on. Text already present, or set from code, does not
    // go through Accepts.
    contentType_ = type;
    editor_.password = type == ContentType::Password;
    Show();
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    editor_.singleLine = type == LineType::SingleLine;
}

// A negative limit becomes 0; cast directly to size_t it would turn into a huge number.
void InputField::SetCharacterLimit(int32_t limit) { editor_.maxLength = static_cast<size_t>(std::max(limit, 0)); }

void InputField::SetCaretPosition(int32_t position) {
    editor_.SetCaret(static_cast<size_t>(std::max(position, 0)));
    Show();
}

bool InputField::Accepts(char32_t c) const {
    const bool digit = c >= U'0' && c <= U'9';
    const std::string& now = editor_.text();
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            if (digit) return true;
            // A minus is accepted only at the very start and only once: with the caret at 0, "12"
            // can become "-12", but "-12" refuses another.
            if (c == U'-') return editor_.caret() == 0 && (now.empty() || now[0] != '-');
            return c == U'.' && contentType_ == ContentType::DecimalNumber && now.find('.') == std::string::npos;
        case ContentType::Alphanumeric:
            return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        default:
            return true;
    }
}

void InputField::Type(const std::string& typed) {
    if (readOnly) return;
    bool changed = false;
    // DecodeUtf8 moves `pos` past the character it reads, so the loop has no step of its own.
    for (size_t pos = 0; pos < typed.size();) {
        const char32_t c = Engine::Text::DecodeUtf8(typed, pos);
        if (!Accepts(c)) continue;
        std::string one;
        Engine::Text::AppendUtf8(one, c);
        // Insert stands first so that it runs for every accepted character; after `changed ||` it
        // would be skipped once one had gone in. Typing "1a2" into an integer field inserts 1 and
        // 2 and raises a single event.
        changed = editor_.Insert(one) || changed;
    }
    if (changed) Edited();
}

void InputField::Edited() {
    Show();
    onValueChanged.Invoke(editor_.text());
}

void InputField::Update() {
    if (!isFocused() || !IsInteractable()) return;
    Keys();
}

void InputField::Keys() {
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool word = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Typed text goes in before the editing keys, so a Backspace in the same frame acts on the
    // text just entered.
    if (const std::string typed = Input::inputString(); !typed.empty()) Type(typed);
    if (!readOnly && Input::GetKeyDown(KeyCode::Backspace) && editor_.DeleteBackward(word)) Edited();
    if (!readOnly && Input::GetKeyDown(KeyCode::Delete) && editor_.DeleteForward(word)) Edited();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) editor_.MoveLeft(shift, word), Show();
    if (Input::GetKeyDown(KeyCode::RightArrow)) editor_.MoveRight(shift, word), Show();
    // Up and down do not move between lines here; they go to the editor's home and end positions.
    if (Input::GetKeyDown(KeyCode::UpArrow)) editor_.MoveHome(shift), Show();
    if (Input::GetKeyDown(KeyCode::DownArrow)) editor_.MoveEnd(shift), Show();
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (lineType_ == LineType::MultiLineNewline) {
            // Sent through Type, so the newline obeys readOnly and the content type; a number
            // field refuses it.
            Type("\n");
        } else if (EventSystem* events = EventSystem::current()) {
            // Clearing the selection leads back to this field's OnDeselect, which raises
            // onEndEdit.
            events->SetSelectedGameObject(nullptr);  // ends the edit
        }
    }
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    Text* shown = textComponent.Get();
    if (!shown || !IsInteractable()) return;
    RectTransform* rt = shown->rectTransform();
    const Rect r = rt->rect();
    const Vector2 local = rt->WorldToLocal(e.position);
    // The rectangle has y up and the text layout has y down from the top left, so y is flipped:
    // with yMax at 20, a press at 15 lies 5 below the top.
    editor_.SetCaret(static_cast<size_t>(shown->layout().HitTest({local.x - r.xMin(), r.yMax() - local.y})));
    Show();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    editing_ = true;
    Show();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Guards against raising onEndEdit when no edit was in progress. The flag is cleared before
    // Show so that the caret and selection marks disappear.
    const bool was = editing_;
    editing_ = false;
    Show();
    if (was) onEndEdit.Invoke(editor_.text());
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        // Uses the display text and not the real one, as the two may differ in a password field.
        shown->SetText(editor_.DisplayText());
        if (editing_) {
            shown->SetMarks(Text::Marks{static_cast<int32_t>(editor_.caret()),
                                        static_cast<int32_t>(editor_.selectionStart()),
                                        static_cast<int32_t>(editor_.selectionEnd())});
        } else {
            shown->SetMarks(std::nullopt);
        }
    }
    // The prompt depends on the text being empty, not on focus, so it stays visible during an edit
    // until something is entered.
    if (Graphic* prompt = placeholder.Get()) prompt->SetEnabled(editor_.length() == 0);
}

}  // namespace Engine::UI::Controls
