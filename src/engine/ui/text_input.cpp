/*
 * Connects keyboard and touch events to a text editor and shows the result through the base field.
 * The editor holds the text, caret and selection, and Runs hands its display text to the layout.
 * An edit goes through Edited, which lays the text out again and raises onChanged, while a caret
 * or selection change only redraws the look. BuildLook adds the selection and caret to the glyphs
 * while the input has the focus.
 */
#include "engine/ui/text_input.h"

#include "engine/device/input.h"
#include "engine/ui/stage.h"

namespace Engine::UI {

TextInput::TextInput() {
    SetTouchable(true);
    // Keeps the box at its given size instead of following the text.
    SetAutoSize(AutoSizeType::None);
    using Listener = Delegate<void(EventPtr)>;
    onKeyDown.Add(Listener::From([this](const EventPtr& e) { KeyDown(e); }));
    onFocusIn.Add(Listener::From([this](const EventPtr&) { InvalidateLook(); }));
    onFocusOut.Add(Listener::From([this](const EventPtr&) { InvalidateLook(); }));
    onTouchBegin.Add(
        Listener::From([this](const EventPtr& e) { SetCaretPosition(layout().HitTest(GlobalToLocal(e->position))); }));
}

bool TextInput::focused() const { return Stage::HasInstance() && Stage::Instance().focus().get() == this; }

// Setting the text from code does not raise onChanged, unlike an edit through ReplaceSelection or
// the keys.
void TextInput::SetText(const std::string& text) {
    if (text == editor_.text()) return;
    editor_.SetText(text);
    InvalidateText();
}

void TextInput::ReplaceSelection(const std::string& text) {
    if (editor_.ReplaceSelection(text)) Edited();
}

void TextInput::SetSelection(int32_t start, int32_t length) {
    // Both ends are clamped after the sum, so start -2 with length 5 selects from 0 to 3.
    editor_.Select(static_cast<size_t>(std::max(start, 0)), static_cast<size_t>(std::max(start + length, 0)));
    InvalidateLook();
}

void TextInput::SetCaretPosition(int32_t position) {
    editor_.SetCaret(static_cast<size_t>(std::max(position, 0)));
    InvalidateLook();
}

void TextInput::SetMaxLength(int32_t length) { editor_.maxLength = static_cast<size_t>(std::max(length, 0)); }

void TextInput::SetRestrict(const std::string& pattern) { editor_.SetRestrict(pattern); }

void TextInput::SetDisplayAsPassword(bool on) {
    editor_.password = on;
    InvalidateText();
}

void TextInput::SetSingleLineInput(bool on) {
    // The editor's flag decides what return does and the base's flag how the text is laid out, so
    // both must change together.
    editor_.singleLine = on;
    SetSingleLine(on);
}

void TextInput::Edited() {
    // Comes before the event, so a listener that measures the field sees the new text.
    InvalidateText();
    auto e = std::make_shared<EventContext>();
    e->type = EventType::Changed;
    e->initiator = weak_from_this();
    e->sender = weak_from_this();
    e->text = editor_.text();
    onChanged.Invoke(e);
}

void TextInput::KeyDown(const EventPtr& e) {
    // A key event that began at another object is ignored.
    if (!editable || e->Initiator().get() != this) return;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool word = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Typed text wins over the key code, so one event cannot both insert and move or delete.
    if (!e->text.empty()) {
        ReplaceSelection(e->text);
        return;
    }
    switch (static_cast<KeyCode>(e->keyCode)) {
        case KeyCode::Backspace:
            if (editor_.DeleteBackward(word)) Edited();
            break;
        case KeyCode::Delete:
            if (editor_.DeleteForward(word)) Edited();
            break;
        case KeyCode::LeftArrow:
            // Moving the caret changes no text, so redrawing is enough and no layout is needed.
            editor_.MoveLeft(shift, word), InvalidateLook();
            break;
        case KeyCode::RightArrow:
            editor_.MoveRight(shift, word), InvalidateLook();
            break;
        case KeyCode::UpArrow:
            // Up and down use the editor's home and end moves; they do not go from line to line.
            editor_.MoveHome(shift), InvalidateLook();
            break;
        case KeyCode::DownArrow:
            editor_.MoveEnd(shift), InvalidateLook();
            break;
        case KeyCode::Return:
            if (editor_.singleLine) {
                // The listeners get a copy, which leaves the type of the original event unchanged.
                auto submit = std::make_shared<EventContext>(*e);
                submit->type = EventType::Changed;
                onSubmit.Invoke(submit);
            } else {
                ReplaceSelection("\n");
            }
            break;
        default:
            break;
    }
}

RichText TextInput::Runs() const {
    // The prompt is laid out at half its alpha but does not enter the editor, so text() stays
    // empty.
    if (editor_.length() == 0 && !promptText.empty()) {
        TextFormat prompt = format_;
        prompt.color.a *= 0.5f;
        return {TextRun{promptText, prompt}};
    }
    return {TextRun{editor_.DisplayText(), format_}};
}

void TextInput::BuildLook(Geometry& geometry) {
    TextField::BuildLook(geometry);
    if (!focused()) return;
    Primitive marks;  // untextured: the selection under a light tint, and the caret
    const Color32 ink(format_.color);
    if (editor_.HasSelection()) {
        for (const Rect& r : layout().SelectionRects(static_cast<int32_t>(editor_.selectionStart()),
                                                     static_cast<int32_t>(editor_.selectionEnd())))
            marks.AddQuad(r, Rect(0.5f, 0.5f, 0, 0), Color32(ink.r, ink.g, ink.b, 64));
    }
    const bool prompting = editor_.length() == 0 && !promptText.empty();
    // While the prompt shows, the layout holds its characters and not the editor's, so the caret
    // is placed at 0.
    const Rect caret = layout().CaretRect(prompting ? 0 : static_cast<int32_t>(editor_.caret()));
    marks.AddQuad(Rect(caret.x, caret.y, 1, caret.height), Rect(0.5f, 0.5f, 0, 0), ink);
    geometry.push_back(std::move(marks));
}

void TextInput::Setup(const Json& d) {
    promptText = d["prompt"].AsString(promptText);
    SetMaxLength(static_cast<int32_t>(d["maxLength"].AsInt(maxLength())));
    if (d.Contains("restrict")) SetRestrict(d["restrict"].AsString());
    editor_.password = d["password"].AsBool(editor_.password);
    editor_.singleLine = d["singleLine"].AsBool(editor_.singleLine);
    TextField::Setup(d);
    SetSingleLine(editor_.singleLine);
    // The base has read the new text into text_, but Runs takes its text from the editor. The
    // editor must be filled before the last layout, or the old text would stay on show.
    editor_.SetText(text_);
    InvalidateText();
}

}  // namespace Engine::UI
