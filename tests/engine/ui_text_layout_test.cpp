/*
 * Checks how text becomes lines, character boxes, inline images, links and coloured quads inside a
 * box. Most tests fill in the settings, build a layout and compare it with widths and metrics
 * taken from the default font, so they hold for whatever font that is. One layout object can be
 * built repeatedly, and each build replaces the result of the one before. The glyphs go through
 * the font manager's shared atlas, which the fixture resets along with the fonts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/text_layout.h"
#include "support/log_record.h"

namespace Engine::UI {
namespace {

// The margin kept free on each side of the box, so a box of width w leaves w minus two gutters for
// text.
constexpr float kGutter = TextLayout::kGutter;

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() { FontManager::Reset(); }
    ~TextLayoutTest() override { FontManager::Reset(); }

    // Defaults to a fixed box 200 high with text of size 20, the size the Advance helpers also
    // assume.
    static TextLayoutSettings Box(float width, AutoSizeType autoSize = AutoSizeType::None, float height = 200) {
        TextLayoutSettings s;
        s.width = width;
        s.height = height;
        s.autoSize = autoSize;
        s.format.size = 20;
        return s;
    }
    static float Advance(char32_t c, int32_t size = 20) {
        return FontManager::DefaultFont()->Measure(c, GlyphStyle{size}).advance;
    }
    // Plain sum of the single advances. It can stand for a line's width because the layout puts
    // nothing between neighbouring characters.
    static float Advance(std::u32string_view text, int32_t size = 20) {
        float sum = 0;
        for (char32_t c : text)
            sum += Advance(c, size);
        return sum;
    }
    /// Each line's characters as UTF-8.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        // The character range of a line includes its trailing space or line break, so the expected
        // strings must contain them too.
        std::vector<std::string> out;
        for (const TextLine& line : layout.lines()) {
            std::string text;
            for (int32_t i = line.firstChar; i < line.firstChar + line.charCount; ++i)
                Text::AppendUtf8(text, layout.text()[static_cast<size_t>(i)]);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(TextLayoutTest, LinesTakeTheFontsMetricsAndTheLineSpacing) {
    TextLayout layout;
    TextLayoutSettings s = Box(400, AutoSizeType::Both);
    s.format.lineSpacing = 5;
    layout.Build("Hello\n世界", s);
    const FontMetrics m = FontManager::DefaultFont()->Metrics(20);
    ASSERT_EQ(layout.lines().size(), 2u);
    const TextLine& first = layout.lines()[0];
    const TextLine& second = layout.lines()[1];
    EXPECT_FLOAT_EQ(first.y, kGutter);
    EXPECT_FLOAT_EQ(first.height, m.ascent + m.descent);
    EXPECT_FLOAT_EQ(first.baseline, m.ascent);
    // Line spacing goes between lines; the box height below has none after the last line.
    EXPECT_FLOAT_EQ(second.y, kGutter + first.height + 5);
    EXPECT_FLOAT_EQ(first.width, Advance(U"Hello"));
    // "Hello" is 0 to 4 and the line break is 5. The break belongs to the first line, so the
    // second starts at 6.
    EXPECT_EQ(second.firstChar, 6);
    // Both sizes the box to the text, gutter included.
    EXPECT_FLOAT_EQ(layout.width(), std::ceil(std::max(first.width, second.width) + 2 * kGutter));
    EXPECT_FLOAT_EQ(layout.height(), std::ceil(second.y + second.height + kGutter));
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    const float chinese = Advance(U'中');
    struct Case {
        const char* text;
        float width;  // of the text area, without the gutter
        std::vector<std::string> lines;
    };
    // The limits follow from the text. In "中文字（排版）" four characters would fit, but the fourth is
    // an opening bracket that may not end a line, so it moves down and the break falls after
    // three.
    const std::vector<Case> cases = {
        {"hello world", Advance(U"hello wor"), {"hello ", "world"}},
        {"one two three", Advance(U"one two"), {"one two ", "three"}},
        // A word longer than the line breaks where it must.
        {"abcdefgh", Advance(U"abcd"), {"abcd", "efgh"}},
        {"中文字体排版", chinese * 4, {"中文字体", "排版"}},
        // Closing punctuation stays with the character before it; opening with the one after.
        {"中文字，排版", chinese * 3, {"中文", "字，排", "版"}},
        {"中文字（排版）", chinese * 4, {"中文字", "（排版）"}},
        // Latin words inside Chinese keep together; Chinese breaks on either side of them.
        {"中文abc中", chinese * 2 + Advance(U"ab"), {"中文", "abc中"}},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        // The box needs the two gutters on top of the text area. The extra half unit keeps
        // rounding in the float sums from forcing a break.
        layout.Build(c.text, Box(c.width + 2 * kGutter + 0.5f));
        EXPECT_EQ(Lines(layout), c.lines) << c.text;
        // A trailing space is kept in the line but not counted in its width: "one two " passes
        // with a limit of "one two".
        for (const TextLine& line : layout.lines())
            EXPECT_LE(line.width, c.width + 0.5f) << c.text;
    }
}

TEST_F(TextLayoutTest, SingleLineAndBothBreakNothingWhileLineBreaksAlwaysBreak) {
    TextLayout layout;
    TextLayoutSettings s = Box(30);
    s.singleLine = true;
    layout.Build("a long line\nand more", s);
    EXPECT_EQ(layout.lines().size(), 1u);
    // With Both the width of 30 is no limit, so the text breaks at the line break alone.
    layout.Build("a long line\nand more", Box(30, AutoSizeType::Both));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"a long line\n", "and more"}));
    layout.Build("end\n", Box(300));
    ASSERT_EQ(layout.lines().size(), 2u);  // an empty last line, still as tall as the font
    EXPECT_GT(layout.lines()[1].height, 0);
    layout.Build("", Box(300, AutoSizeType::Both));
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].height, layout.textHeight() - 2 * kGutter);
    EXPECT_EQ(layout.HitTest(Vector2(50, 5)), 0);
    EXPECT_TRUE(layout.quads().empty());
    layout.Build("a\tb", Box(300));
    // The tab is a fixed four spaces wide. If it ran to a stop measured from the line start, the
    // "a" before it would make this distance shorter.
    EXPECT_FLOAT_EQ(layout.chars()[2].x - layout.chars()[1].x, 4 * Advance(U' '));
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    struct Case {
        AlignType align;
        VertAlignType vertical;
        float x;  // of the line
        float y;
    };
    const float width = Advance(U"abc");
    TextLayout probe;
    probe.Build("abc", Box(200));
    // Includes the gutter above and below the text, which is why the expected positions add one
    // gutter back.
    const float height = probe.textHeight();
    // The text area is 196 wide, 200 less a gutter of 2 on each side. Centred positions are
    // rounded to whole units, while right-aligned ones are not.
    const std::vector<Case> cases = {
        {AlignType::Left, VertAlignType::Top, kGutter, kGutter},
        {AlignType::Center, VertAlignType::Middle, kGutter + std::round((196 - width) / 2),
         kGutter + std::round((100 - height) / 2)},
        {AlignType::Right, VertAlignType::Bottom, 198 - width, kGutter + 100 - height},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Box(200, AutoSizeType::None, 100);
        s.format.align = c.align;
        s.format.verticalAlign = c.vertical;
        TextLayout layout;
        layout.Build("abc", s);
        EXPECT_NEAR(layout.lines()[0].x, c.x, 0.01f) << static_cast<int>(c.align);
        EXPECT_NEAR(layout.lines()[0].y, c.y, 0.01f) << static_cast<int>(c.vertical);
        // Character positions are in box coordinates, already shifted by the alignment, and not
        // relative to their line.
        EXPECT_NEAR(layout.chars()[0].x, c.x, 0.01f);
    }
}

TEST_F(TextLayoutTest, AutoSizeModesSizeTheBoxOrTheText) {
    const std::string text = "Many words to wrap in a narrow box";
    TextLayout layout;
    // The given height of 10 is ignored in this mode: the width stays and the height follows the
    // text.
    layout.Build(text, Box(120, AutoSizeType::Height, 10));
    EXPECT_EQ(layout.width(), 120);
    EXPECT_GT(layout.lines().size(), 2u);
    EXPECT_EQ(layout.height(), layout.textHeight());

    // A fixed box keeps its size and scale even when the text overflows it.
    layout.Build(text, Box(120, AutoSizeType::None, 10));
    EXPECT_EQ(layout.height(), 10);
    EXPECT_EQ(layout.scale(), 1);

    // Shrink keeps the box and scales the text down until the wrapped lines fit the height, here
    // within half a unit.
    layout.Build(text, Box(120, AutoSizeType::Shrink, 40));
    EXPECT_LT(layout.scale(), 1);
    EXPECT_LE(layout.textHeight(), 40.5f);
    EXPECT_EQ(layout.width(), 120);

    TextLayoutSettings line = Box(60, AutoSizeType::Shrink, 40);
    // Without wrapping, the width is what forces the text to shrink.
    line.singleLine = true;
    layout.Build(text, line);
    EXPECT_EQ(layout.lines().size(), 1u);
    EXPECT_LE(layout.textWidth(), 60.5f);

    // The same layout was scaled down by the build before, so this also shows that the scale
    // starts again from 1. Text that fits is not enlarged.
    layout.Build("fits", Box(120, AutoSizeType::Shrink, 40));
    EXPECT_EQ(layout.scale(), 1);
}

TEST_F(TextLayoutTest, CaretsSelectionsAndHitTestsAgree) {
    TextLayout layout;
    layout.Build("ab cd\n中文", Box(300));
    ASSERT_EQ(layout.lines().size(), 2u);
    const auto& chars = layout.chars();
    // Every caret position is found again by a hit just right of it, on its line.
    for (int32_t i = 0; i <= static_cast<int32_t>(chars.size()); ++i) {
        if (i == 5) continue;  // before the line break: the same place as the end of the first line
        // Positions run from 0 to 8, one more than the number of characters, since the last is the
        // place after the final one.
        const Rect caret = layout.CaretRect(i);
        EXPECT_EQ(layout.HitTest(Vector2(caret.x + 0.5f, caret.y + caret.height / 2)), i) << i;
    }
    EXPECT_EQ(layout.HitTest(Vector2(1000, layout.lines()[0].y + 1)), 5);  // stays before the line break
    // Points outside the text give the nearest end: 0 above and to the left, 8 below and to the
    // right.
    EXPECT_EQ(layout.HitTest(Vector2(-10, -10)), 0);
    EXPECT_EQ(layout.HitTest(Vector2(1000, 1000)), 8);
    const Rect end = layout.CaretRect(8);
    EXPECT_FLOAT_EQ(end.x, chars[7].x + chars[7].width);
    EXPECT_EQ(layout.LineOf(8), 1);

    // The end is exclusive, so this covers characters 3 to 6 and gives one rectangle for each line
    // touched.
    const std::vector<Rect> selection = layout.SelectionRects(3, 7);  // "cd\n中"
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_FLOAT_EQ(selection[0].x, chars[3].x);
    EXPECT_FLOAT_EQ(selection[1].x, chars[6].x);
    EXPECT_FLOAT_EQ(selection[1].width, chars[6].width);
    EXPECT_FLOAT_EQ(selection[1].y, layout.lines()[1].y);
}

TEST_F(TextLayoutTest, EmojiAndImagesBecomeInlineImagesOfOneCharacter) {
    EmojiTable emojis;
    emojis[0x1F600] = Emoji("ui://pkg/1f600", 30, 28);
    emojis[0x1F601] = Emoji("ui://pkg/1f601");
    TextLayoutSettings s = Box(400, AutoSizeType::Both);
    // The settings hold a pointer to the table, so the table must stay alive while layouts are
    // built with them.
    s.emojis = &emojis;
    TextLayout layout;
    layout.Build(
        "a\xF0\x9F\x98\x80"
        "b\xF0\x9F\x98\x81",
        s);
    // Each emoji counts as one character although it takes four bytes of UTF-8.
    ASSERT_EQ(layout.text().size(), 4u);
    ASSERT_EQ(layout.images().size(), 2u);
    const TextImage& big = layout.images()[0];
    EXPECT_EQ(big.url, "ui://pkg/1f600");
    EXPECT_EQ(big.charIndex, 1);
    EXPECT_EQ(big.rect.width, 30);
    EXPECT_EQ(big.rect.height, 28);
    EXPECT_FLOAT_EQ(big.rect.x, layout.chars()[1].x);
    // The image sits on the baseline and makes the line tall enough for itself.
    const TextLine& line = layout.lines()[0];
    EXPECT_FLOAT_EQ(big.rect.y + big.rect.height, line.y + line.baseline);
    EXPECT_GE(line.baseline, 28);
    EXPECT_EQ(layout.images()[1].rect.width, 20);  // no size: the text's
    EXPECT_FLOAT_EQ(layout.chars()[2].x, big.rect.x + 30);

    RichText runs(2);
    runs[0].text = "x";
    runs[0].format.size = 20;
    runs[1].imageUrl = "ui://pkg/star";
    // Asked for the size of an image by its address; an unknown address gives a zero size.
    s.imageSize = [](const std::string& url) { return url == "ui://pkg/star" ? Vector2(12, 14) : Vector2(); };
    layout.Build(runs, s);
    // The two emoji images of the earlier build are gone.
    ASSERT_EQ(layout.images().size(), 1u);
    EXPECT_EQ(layout.images()[0].rect.width, 12);
    // An image holds its place in the text as U+FFFC, so character indices stay in step with what
    // is drawn.
    EXPECT_EQ(layout.text(), U"x\uFFFC");
}

TEST_F(TextLayoutTest, QuadsCarryTheRunColoursAndDrawOutlinesAndShadowsBeneath) {
    RichText runs(2);
    runs[0].text = "ab";
    runs[0].format.size = 20;
    runs[0].format.color = Color(1, 0, 0, 1);
    runs[0].format.underline = true;
    runs[1].text = "c d";
    runs[1].format.size = 20;
    runs[1].format.color = Color(0, 0, 1, 1);
    runs[1].format.outline = 2;
    runs[1].format.outlineColor = Color(0, 1, 0, 1);
    // No shadow colour is set, so the default black is expected below.
    runs[1].format.shadowOffset = Vector2(1, 1);
    runs[1].link = "go";
    TextLayout layout;
    layout.Build(runs, Box(400, AutoSizeType::Both));
    // Quads are grouped by atlas page. The glyphs and the underline share one page here, so there
    // is a single group.
    ASSERT_EQ(layout.quads().size(), 1u);  // one page
    const auto& v = layout.quads()[0].vertices;
    ASSERT_EQ(v.size() % 4, 0u);
    std::vector<Color32> colours;
    // Four vertices make a quad, and the first one's colour stands for the whole quad.
    for (size_t i = 0; i < v.size(); i += 4)
        colours.push_back(v[i].color);
    // c and d: a shadow each, then an outline each, then the glyphs, then the underline of "ab".
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    // The order is the drawing order, with later quads on top. The space in "c d" has no quad, so
    // there are two shadows, two outlines, four glyphs and one underline.
    EXPECT_EQ(colours, (std::vector<Color32>{black, black, green, green, red, red, blue, blue, red}));
    // Vertex 16 starts the fifth quad, after two shadows and two outlines, which is the "a".
    // Vertices 16 and 18 are opposite corners.
    const Rect a = Rect::MinMaxRect(v[16].position.x, v[16].position.y, v[18].position.x, v[18].position.y);
    EXPECT_GE(a.x, layout.chars()[0].x - 1);
    EXPECT_LE(a.y + a.height, layout.lines()[0].y + layout.lines()[0].baseline + 1);
    EXPECT_GT(v[16].uv.y, v[18].uv.y);  // uvs count from the texture's bottom
    // The underline is the last quad, and its third vertex is the far corner. Its x equals the
    // start of "c", so the line covers "ab" and no more.
    const Vector2 underlineEnd = v[v.size() - 2].position;
    EXPECT_FLOAT_EQ(underlineEnd.x, layout.chars()[2].x);
    ASSERT_EQ(layout.links().size(), 1u);
    EXPECT_EQ(layout.links()[0].target, "go");
    // Character 3 is the space inside "c d": a link also answers between its letters.
    EXPECT_EQ(layout.LinkAt(Vector2(layout.chars()[3].x + 1, layout.lines()[0].y + 5))->target, "go");
    EXPECT_EQ(layout.LinkAt(Vector2(layout.chars()[0].x + 1, layout.lines()[0].y + 5)), nullptr);
}

TEST_F(TextLayoutTest, AnUnchangedTextUploadsNothing) {
    TextLayout layout;
    const TextLayoutSettings s = Box(300);
    layout.Build("upload once 上传", s);
    // Counted after the first build, which has already put these glyphs into the atlas.
    const int64_t uploads = FontManager::Atlas().uploads();
    layout.Build("upload once 上传", s);
    // The same characters in another order need no new glyphs.
    layout.Build("once upload 传上", s);
    EXPECT_EQ(FontManager::Atlas().uploads(), uploads);
    // The "!" is the one new glyph, so one page changes and is uploaded once.
    layout.Build("upload once 上传!", s);
    EXPECT_EQ(FontManager::Atlas().uploads(), uploads + 1);
}

TEST_F(TextLayoutTest, BadFontsAndSizesAreLoggedAndDrawWithTheDefaults) {
    Testing::ErrorLog log;
    const auto font = FontManager::LoadFont("Broken-Regular", "this is not a font file");
    EXPECT_TRUE(log.Has({"Broken-Regular"}));
    // LoadFont does not return null on bad bytes: the caller gets the default font and the error
    // goes to the log.
    EXPECT_EQ(font, FontManager::DefaultFont());

    TextLayout layout;
    TextLayoutSettings s = Box(300);
    s.format.size = 100000;
    layout.Build("big", s);
    EXPECT_TRUE(log.Has({FontManager::DefaultFont()->name(), "100000"}));
    // A size out of range is replaced by the default size, not cut to the nearest limit.
    const FontMetrics m = FontManager::DefaultFont()->Metrics(FontLimits::kDefaultSize);
    EXPECT_FLOAT_EQ(layout.lines()[0].height, m.ascent + m.descent);

    s.format.size = 20;
    s.format.font = "NoSuchFont";
    layout.Build("fallback", s);
    // An unknown font name falls back to the default font, so the width matches the sum of that
    // font's advances.
    EXPECT_FLOAT_EQ(layout.lines()[0].width, Advance(U"fallback"));
}

}  // namespace
}  // namespace Engine::UI
