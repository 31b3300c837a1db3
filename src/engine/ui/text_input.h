#pragma once
/// A text input: a single- or multi-line field that the focused keyboard edits. Touching it takes
/// the focus; typed text, backspace, delete, the arrows, home and end edit it; return submits a
/// single-line input. It shows a caret and the selection while focused, and a prompt while empty.
#include <string>

#include "core/event.h"
#include "engine/ui/text/text_editor.h"
#include "engine/ui/text_field.h"

namespace Engine::UI {

class TextInput : public TextField {
public:
    TextInput();

    std::string text() const override { return editor_.text(); }
    void SetText(const std::string& text) override;
    /// Replaces the selection (or inserts at the caret) as typing would, the input's rules applied.
    void ReplaceSelection(const std::string& text);
    void SetSelection(int32_t start, int32_t length);
    int32_t caretPosition() const { return static_cast<int32_t>(editor_.caret()); }
    void SetCaretPosition(int32_t position);
    std::string selectedText() const { return editor_.SelectedText(); }

    std::string promptText;
    bool editable = true;
    int32_t maxLength() const { return static_cast<int32_t>(editor_.maxLength); }
    void SetMaxLength(int32_t length);
    std::string restrict() const { return editor_.restrict(); }
    void SetRestrict(const std::string& pattern);
    bool displayAsPassword() const { return editor_.password; }
    void SetDisplayAsPassword(bool on);
    void SetSingleLineInput(bool on);

    bool focused() const;

    Event<EventPtr> onChanged, onSubmit;

    void Setup(const Json& description) override;

protected:
    RichText Runs() const override;
    void BuildLook(Geometry& geometry) override;

private:
    void KeyDown(const EventPtr& e);
    void Edited();

    TextEditor editor_;
};

}  // namespace Engine::UI
