/*
 * Turns UBB markup into text runs and XML string tables into lookups, and checks both against
 * written-out results. The parser tests flatten runs through Describe, so a whole parse is
 * compared as a list of short strings, and then cover a custom base format, plain text and random
 * input. The strings tests load one small document, look texts up by package, item and element,
 * load a second document over the first, and confirm that a refused document leaves the source as
 * it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/strings_source.h"
#include "engine/ui/text/ubb_parser.h"
#include "support/log_record.h"

namespace Engine::UI {
namespace {

/// A run written shortly: its text (or "<img:url>") and the flags and values that differ from the base.
std::string Describe(const TextRun& run) {
    // Suffixes are appended in a fixed order, so an expected string must list them the same way:
    // bold before italic gives "both b i", never "both i b".
    std::string d = run.IsImage() ? "<img:" + run.imageUrl + ">" : run.text;
    const TextFormat& f = run.format;
    if (f.bold) d += " b";
    if (f.italic) d += " i";
    if (f.underline) d += " u";
    if (f.strikethrough) d += " s";
    // Size 12 here, and the opaque black tested below, are what Parse gives when no base format is
    // passed. A run that keeps them gets no suffix.
    if (f.size != 12) d += " size" + std::to_string(f.size);
    if (!f.font.empty()) d += " font:" + f.font;
    if (f.color != Color(0, 0, 0, 1)) {
        // Bytes make the colour exact to compare as text. In the eight-digit form the first pair
        // is alpha, so #80ff0000 becomes 255,0,0,128.
        const Color32 c(f.color);
        d += " rgba" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
             std::to_string(c.a);
    }
    if (!run.link.empty()) d += " link:" + run.link;
    return d;
}

TEST(UBBParser, ReadsTagsNestingAndLeavesWhatItDoesNotKnowAsText) {
    struct Case {
        std::string markup;
        std::vector<std::string> runs;
    };
    // The vectors also fix where runs split. An image is a run of its own and takes the format
    // open around it, hence the "b" on the image inside [b]. Empty markup gives no run at all, not
    // one empty run.
    const std::vector<Case> cases = {
        {"plain", {"plain"}},
        {"a[b]bold[/b]c", {"a", "bold b", "c"}},
        {"[B]upper[/B]", {"upper b"}},
        {"[b][i]both[/i] bold[/b]", {"both b i", " bold b"}},
        {"[u]under[/u][s]strike[/s]", {"under u", "strike s"}},
        {"[color=#ff0000]red[/color]", {"red rgba255,0,0,255"}},
        {"[color=#80ff0000]half[/color]", {"half rgba255,0,0,128"}},
        {"[size=30]big[/size] [font=Roboto-Regular]f[/font]", {"big size30", " ", "f font:Roboto-Regular"}},
        {"[url=event:1]go[/url]", {"go link:event:1"}},
        {"[url]http://x/y[/url]", {"http://x/y link:http://x/y"}},
        {"see [img]ui://pkg/icon[/img]!", {"see ", "<img:ui://pkg/icon>", "!"}},
        {"[b]a[img]ui://p/i[/img][/b]", {"a b", "<img:ui://p/i> b"}},
        // Crossed tags: a closing tag ends the latest open tag of its name.
        {"[b]x[i]y[/b]z[/i]", {"x b", "y b i", "z i"}},
        // Unknown tags, bad values and stray brackets stay as they were written.
        {"[foo]x[/foo]", {"[foo]x[/foo]"}},
        {"[color=red]x[/color]", {"[color=red]x[/color]"}},
        {"[size=0]x[/size] [size=abc]", {"[size=0]x[/size] [size=abc]"}},
        {"[/b]x", {"[/b]x"}},
        {"a[b", {"a[b"}},
        {"[[b]x]", {"[", "x] b"}},
        {"[img]never closed", {"[img]never closed"}},
        {"[img]a[/IMG][img]b", {"<img:a>", "[img]b"}},
        {"[b]unclosed", {"unclosed b"}},
        {"", {}},
    };
    const UBBParser parser;
    for (const Case& c : cases) {
        std::vector<std::string> runs;
        for (const TextRun& run : parser.Parse(c.markup))
            runs.push_back(Describe(run));
        // The markup is printed on failure because all cases share this assertion.
        EXPECT_EQ(runs, c.runs) << c.markup;
    }
}

TEST(UBBParser, StartsFromTheBaseFormatAndGivesThePlainText) {
    UBBParser parser;
    // The [img] tag below carries no size, so the run's width has to come from this default.
    parser.defaultImageWidth = 24;
    TextFormat base;
    base.size = 20;
    base.color = Color(0, 0, 1, 1);
    const RichText runs = parser.Parse("x[b]y[/b][img]u[/img]", base);
    ASSERT_EQ(runs.size(), 3u);
    // Text outside the tags keeps the whole base. The bold run after it must still have size 20,
    // which shows that a tag changes the base rather than replacing it.
    EXPECT_EQ(runs[0].format, base);
    EXPECT_EQ(runs[1].format.size, 20);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[2].imageWidth, 24);
    // An image adds nothing to the plain text, not even its address, while the unknown [x] stays
    // because it counts as text.
    EXPECT_EQ(parser.PlainText("[b]bold[/b] [color=#00ff00]and[/color] [img]u[/img][x]"), "bold and [x]");
}

TEST(UBBParser, NeverThrowsOnMangledInput) {
    const UBBParser parser;
    // Besides tag fragments there are bytes that are not valid UTF-8: the first two of a
    // three-byte character, and 0xFF, which UTF-8 never uses.
    const std::string pieces[] = {"[", "]", "/", "=", "b", "img", "url", "color", "#", "size", "\xE4\xB8", "\xFF", "x"};
    // The fixed seed gives the same 2000 texts on every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        for (int k = 0; k < 12; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The high bits choose the piece, as the low bits of this kind of generator repeat
            // after a short period. Overflow of the unsigned seed wraps and is harmless.
            text += pieces[(seed >> 16) % std::size(pieces)];
        }
        EXPECT_NO_THROW(parser.Parse(text)) << text;
    }
}

// Both strings tests start from these three entries in two items. The second text needs its
// ampersand unescaped and the third is empty.
constexpr const char* kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<strings lang="cn">
  <string package="HotUpdate" item="rzlaw" element="n3">正在更新</string>
  <string package="HotUpdate" item="rzlaw" element="n4">检查中 &amp; 等待</string>
  <string package="Main" item="a1" element="title"></string>
</strings>)";

TEST(StringsSource, LooksTextsUpByPackageItemAndElement) {
    StringsSource source;
    ASSERT_TRUE(source.Load(kStrings));
    EXPECT_EQ(source.size(), 3u);
    EXPECT_EQ(source.Get("HotUpdate", "rzlaw", "n3"), "正在更新");
    EXPECT_EQ(source.Get("HotUpdate", "rzlaw", "n4"), "检查中 & 等待");
    EXPECT_EQ(source.Get("Main", "a1", "title"), "");  // an empty translation is one
    // An unknown element or package gives nullopt, which a caller can tell apart from the empty
    // translation above.
    EXPECT_EQ(source.Get("HotUpdate", "rzlaw", "n5"), std::nullopt);
    EXPECT_EQ(source.Get("Other", "rzlaw", "n3"), std::nullopt);
    // This has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(source.ItemStrings("HotUpdate", "rzlaw"), nullptr);
    EXPECT_EQ(source.ItemStrings("HotUpdate", "rzlaw")->size(), 2u);

    // A later load adds to the source and wins for the same element.
    ASSERT_TRUE(source.Load(R"(<strings><string package="HotUpdate" item="rzlaw" element="n3">Updating</string>
        <string package="HotUpdate" item="x" element="n1">New</string></strings>)"));
    EXPECT_EQ(source.Get("HotUpdate", "rzlaw", "n3"), "Updating");
    // The second load replaces n3 and adds one element of item x, so three entries become four,
    // not five.
    EXPECT_EQ(source.size(), 4u);
}

TEST(StringsSource, ABrokenTextIsLoggedAndChangesNothing) {
    Testing::ErrorLog log;
    StringsSource source;
    ASSERT_TRUE(source.Load(kStrings, "cn.xml"));
    // The third text starts with a valid entry for n3 and fails at the next one. It is the case
    // that shows a document is taken whole or not at all, since n3 must still have its old text
    // after the loop.
    const std::vector<std::string> broken = {
        "<strings><string package=\"a\" item=\"b\" element=\"c\">x</strin></strings>",
        "<texts/>",
        "<strings><string package=\"HotUpdate\" item=\"rzlaw\" element=\"n3\">x</string>"
        "<string item=\"b\" element=\"c\">no package</string></strings>",
        "",
    };
    for (const std::string& text : broken) {
        // Cleared so that every text has to log an error of its own.
        log.errors.clear();
        EXPECT_FALSE(source.Load(text, "cn.xml")) << text;
        EXPECT_TRUE(log.Has({"cn.xml"})) << text;
    }
    EXPECT_EQ(source.Get("HotUpdate", "rzlaw", "n3"), "正在更新");
    EXPECT_EQ(source.size(), 3u);
}

}  // namespace
}  // namespace Engine::UI
