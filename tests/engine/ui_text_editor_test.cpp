/*
 * Checks the conversions between bytes, code points and UTF-16 units, then an editor whose caret
 * and selection count code points. The conversion test uses one string whose characters take one,
 * three and four bytes, so a mix-up of two counts shows as a wrong number. The editor tests need
 * no display: they set text, select or move, edit, and read back the text and caret. Steps inside
 * a test build on the state left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/text_editor.h"
#include "engine/ui/text/text_index.h"
#include "support/log_record.h"

namespace Engine::UI {
namespace {

// "a", "中" (3 bytes), U+1F600 (4 bytes, two UTF-16 units), "b".
const std::string kMixed =
    "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
    "b";

TEST(TextIndex, ConvertsBetweenBytesCodePointsAndUtf16Units) {
    struct Case {
        size_t codePoint;
        size_t byte;
        size_t unit;
    };
    // The last row is the end of the string, one past the final character. Between code points 2
    // and 3 the emoji adds four bytes (4 to 8) but two units (2 to 4).
    const std::vector<Case> places = {{0, 0, 0}, {1, 1, 1}, {2, 4, 2}, {3, 8, 4}, {4, 9, 5}};
    EXPECT_EQ(TextIndex::CodePointCount(kMixed), 4u);
    EXPECT_EQ(TextIndex::Utf16Length(kMixed), 5u);
    for (const Case& c : places) {
        EXPECT_EQ(TextIndex::ByteOfCodePoint(kMixed, c.codePoint), c.byte) << c.codePoint;
        EXPECT_EQ(TextIndex::Utf16OfCodePoint(kMixed, c.codePoint), c.unit) << c.codePoint;
        EXPECT_EQ(TextIndex::CodePointOfByte(kMixed, c.byte), c.codePoint) << c.codePoint;
        EXPECT_EQ(TextIndex::CodePointOfUtf16(kMixed, c.unit), c.codePoint) << c.codePoint;
        EXPECT_EQ(TextIndex::ByteOfUtf16(kMixed, c.unit), c.byte) << c.codePoint;
        EXPECT_EQ(TextIndex::Utf16OfByte(kMixed, c.byte), c.unit) << c.codePoint;
    }
    // Inside a character, and past the end, go to the place at or before.
    EXPECT_EQ(TextIndex::CodePointOfByte(kMixed, 2), 1u);
    EXPECT_EQ(TextIndex::CodePointOfUtf16(kMixed, 3), 2u);  // between the halves of the pair
    EXPECT_EQ(TextIndex::ByteOfCodePoint(kMixed, 99), kMixed.size());
    // Start and count are code points: two characters from index 1 cover seven bytes.
    EXPECT_EQ(TextIndex::SubstrCodePoints(kMixed, 1, 2), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // An invalid byte counts as one character.
    EXPECT_EQ(TextIndex::CodePointCount("a\xFF"
                                        "b"),
              3u);
}

TEST(TextEditor, EditsAtTheCaretAndReplacesTheSelection) {
    TextEditor editor;
    editor.SetText("hello world");
    EXPECT_EQ(editor.caret(), 11u);
    editor.Select(0, 5);
    EXPECT_EQ(editor.SelectedText(), "hello");
    EXPECT_TRUE(editor.ReplaceSelection("\xF0\x9F\x98\x80"));  // one character above U+FFFF
    EXPECT_EQ(editor.text(), "\xF0\x9F\x98\x80 world");
    // The caret counts characters, so it is 1 here although the emoji takes four bytes.
    EXPECT_EQ(editor.caret(), 1u);
    EXPECT_EQ(TextIndex::Utf16OfCodePoint(editor.text(), editor.caret()), 2u);
    EXPECT_TRUE(editor.DeleteBackward());
    EXPECT_EQ(editor.text(), " world");
    // The caret is at 0 now, so there is nothing to delete and the call returns false.
    EXPECT_FALSE(editor.DeleteBackward());
    EXPECT_TRUE(editor.DeleteForward());
    EXPECT_EQ(editor.text(), "world");
    editor.MoveEnd();
    // Passing true extends the selection: one end stays at 5 while the caret goes to 4 and then 3.
    editor.MoveLeft(true);
    editor.MoveLeft(true);
    EXPECT_EQ(editor.SelectedText(), "ld");
    editor.MoveLeft();  // collapses the selection to its start
    EXPECT_EQ(editor.caret(), 3u);
    EXPECT_FALSE(editor.HasSelection());
    editor.SelectAll();
    // With a selection present, the delete removes that range, here the whole text.
    EXPECT_TRUE(editor.DeleteForward());
    EXPECT_EQ(editor.text(), "");
}

TEST(TextEditor, MovesAndDeletesByWord) {
    struct Case {
        size_t from;
        size_t before;
        size_t after;
    };
    TextEditor editor;
    editor.SetText("one, two 中文x");  // 中 and 文 are words of their own
    // By index, "one" starts at 0, the comma is 3, "two" starts at 5, 中 is 9, 文 is 10 and x is 11.
    // Spaces and punctuation are skipped on the way to a word: from 3 the next word ends at 8, and
    // from 9 the previous one starts at 5.
    const std::vector<Case> cases = {{0, 0, 3},  {3, 0, 8},   {5, 0, 8},    {8, 5, 10},
                                     {9, 5, 10}, {10, 9, 11}, {11, 10, 12}, {12, 11, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(editor.WordBefore(c.from), c.before) << c.from;
        EXPECT_EQ(editor.WordAfter(c.from), c.after) << c.from;
    }
    editor.SetCaret(8);
    // Deletes from 8 back to 5, which leaves the spaces on both sides of "two".
    EXPECT_TRUE(editor.DeleteBackward(true));
    EXPECT_EQ(editor.text(), "one,  中文x");
    editor.MoveHome();
    // The first argument extends the selection, the second moves by word.
    editor.MoveRight(true, true);
    EXPECT_EQ(editor.SelectedText(), "one");
}

TEST(TextEditor, TypedTextPassesTheInputsRules) {
    struct Case {
        const char* rule;
        const char* typed;
        const char* kept;
    };
    // A rule is tested on each character, and those that fail are dropped while the rest go in:
    // "a1b2-3" under [0-9] keeps 1, 2 and 3.
    const std::vector<Case> cases = {
        {"", "a\nb\r\nc", "abc"},
        {"[0-9]", "a1b2-3", "123"},
        {"[0-9-]", "-12", "-12"},
        {"[\\x{4e00}-\\x{9fff}]", "中a文", "中文"},
        {"[a-z]",
         "\xFF"
         "ab",
         "ab"},  // an invalid byte becomes U+FFFD, which the rule keeps out
    };
    for (const Case& c : cases) {
        TextEditor editor;
        editor.SetRestrict(c.rule);
        editor.Insert(c.typed);
        EXPECT_EQ(editor.text(), c.kept) << c.rule << " " << c.typed;
    }

    TextEditor multi;
    multi.singleLine = false;
    multi.Insert("a\r\nb");
    EXPECT_EQ(multi.text(), "a\nb");

    TextEditor limited;
    // The limit counts characters: "中文ab" fills it with four, although it is eight bytes long.
    limited.maxLength = 4;
    EXPECT_TRUE(limited.Insert("中文ab"));
    EXPECT_FALSE(limited.Insert("c"));
    EXPECT_EQ(limited.text(), "中文ab");
    limited.Select(0, 2);
    EXPECT_TRUE(limited.Insert("xyz"));  // the selection's room, and no more
    EXPECT_EQ(limited.text(), "xyab");

    Testing::ErrorLog log;
    TextEditor broken;
    // The bracket is left open, so the rule is logged as an error and then filters nothing: both
    // "a" and "1" go in below.
    broken.SetRestrict("[0-9");
    EXPECT_TRUE(log.Has({"[0-9"}));
    broken.Insert("a1");
    EXPECT_EQ(broken.text(), "a1");
}

TEST(TextEditor, PasswordModeShowsTheMask) {
    TextEditor editor;
    // Four characters in six bytes, so the mask must repeat four times.
    editor.SetText("p\xE4\xB8\xADss");
    editor.password = true;
    EXPECT_EQ(editor.DisplayText(), "****");
    editor.maskChar = U'\u25CF';
    EXPECT_EQ(editor.DisplayText(), "\u25CF\u25CF\u25CF\u25CF");
    EXPECT_EQ(editor.text(), "p\xE4\xB8\xADss");
}

}  // namespace
}  // namespace Engine::UI
