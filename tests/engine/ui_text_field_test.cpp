#include <gtest/gtest.h>

#include "engine/ui/graph.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

class UITextFields : public UITest {
protected:
    UITextFields() { MakeCamera(Color(0, 0, 0, 1)); }

    /// How many pixels of a stage rectangle are lit.
    int Lit(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += At(x, y).r > 128;
        return lit;
    }
    void Type(const std::string& text) {
        Input::Feed({InputEvent::Kind::Text, 0, {}, false, text});
        player.Frame();
    }
    void Key(KeyCode key) {
        Input::FeedKey(key, true);
        player.Frame();
        Input::FeedKey(key, false);
        player.Frame();
    }
};

TEST_F(UITextFields, LatinAndChineseTextDrawsInsideItsBox) {
    auto text = std::make_shared<UI::TextField>();
    text->SetFontSize(14);
    text->SetColor(Color(1, 1, 1, 1));
    text->SetXY(4, 4);
    text->SetText("Hi 中文");
    root()->AddChild(text);
    player.Frame();
    // Sized to the text, which draws inside the box and nowhere else.
    EXPECT_GT(text->width(), 20);
    EXPECT_GT(text->height(), 12);
    const int x1 = 4 + static_cast<int>(text->width()), y1 = 4 + static_cast<int>(text->height());
    EXPECT_GT(Lit(4, 4, x1, y1), 20);
    EXPECT_EQ(Lit(x1 + 1, 0, kWidth, kHeight), 0);
    // The Chinese half draws as well as the Latin half.
    const int middle = 4 + static_cast<int>(text->width() / 2);
    EXPECT_GT(Lit(middle, 4, x1, y1), 10);

    // A fixed box wraps and grows downwards with a height auto-size.
    text->SetAutoSize(UI::AutoSizeType::Height);
    text->SetWidth(24);
    text->SetText("中文中文中文");
    EXPECT_FLOAT_EQ(text->width(), 24);
    EXPECT_GT(text->height(), 28);  // more than one line
}

TEST_F(UITextFields, ATouchedInputTakesTheKeyboard) {
    auto input = std::make_shared<UI::TextInput>();
    input->SetSize(60, 20);
    input->SetFontSize(12);
    input->SetMaxLength(6);
    root()->AddChild(input);
    std::vector<std::string> changes;
    int submits = 0;
    input->onChanged.Add(
        Delegate<void(UI::EventPtr)>::From([&](const UI::EventPtr& e) { changes.push_back(e->text); }));
    input->onSubmit.Add(Delegate<void(UI::EventPtr)>::From([&](const UI::EventPtr&) { ++submits; }));

    Type("no focus");
    EXPECT_EQ(input->text(), "");
    Tap(10, 10);
    ASSERT_TRUE(input->focused());
    Type("ab中");
    Key(KeyCode::Backspace);
    Type("cdefgh");  // the length limit of six keeps the first four
    EXPECT_EQ(input->text(), "abcdef");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab中", "ab", "abcdef"}));

    // A selection is replaced as typing would; return submits a single-line input.
    input->SetSelection(1, 3);
    EXPECT_EQ(input->selectedText(), "bcd");
    input->ReplaceSelection("\xF0\x9F\x98\x80");  // U+1F600, one character
    EXPECT_EQ(input->text(),
              "a\xF0\x9F\x98\x80"
              "ef");
    Key(KeyCode::Return);
    EXPECT_EQ(submits, 1);

    // Touching elsewhere takes the focus away.
    auto other = std::make_shared<UI::Graph>();
    other->SetXY(0, 30);
    other->SetSize(64, 18);
    other->DrawRect(0, Color(), Color(1, 1, 1, 1));
    root()->AddChild(other);
    Tap(10, 40);
    EXPECT_FALSE(input->focused());
    Type("x");
    EXPECT_EQ(input->text(),
              "a\xF0\x9F\x98\x80"
              "ef");
}

}  // namespace
}  // namespace Engine::Testing
