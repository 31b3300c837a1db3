/*
 * Checks how fonts are loaded, registered, aliased and looked up, how glyph bitmaps are packed
 * into atlas pages, and how scripts reach the same features. The font manager is static state
 * shared by the whole process, so the fixture resets it around each of its tests. Lookups go from
 * a registered name to the loader and then to the default font, and the tests compare font
 * pointers to see which step answered. The atlas test works on an atlas of its own and reads
 * texels back from its textures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/strings_source.h"
#include "engine/ui/text/text_layout.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/log_record.h"

namespace Engine::UI {
namespace {

/// The bytes of a font file that every machine of ours has, standing in for a font asset.
std::string FontAssetBytes() {
    // Binary mode keeps the bytes exact. If the file can't be opened, nothing is copied and the
    // function returns an empty string.
    std::ifstream file("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

class FontTest : public ::testing::Test {
protected:
    // Reset runs before the test as well as after it, so fonts, aliases or a loader left by tests
    // outside this fixture don't decide the result.
    FontTest() { FontManager::Reset(); }
    ~FontTest() override { FontManager::Reset(); }

    // Lays out the same four letters at size 20 and returns the width of the first line. Bold text
    // comes out wider, so the width tells whether bold was applied.
    static float Width(const std::string& font, bool bold) {
        TextLayoutSettings s;
        s.format.font = font;
        s.format.size = 20;
        s.format.bold = bold;
        TextLayout layout;
        layout.Build("AAAA", s);
        return layout.lines()[0].width;
    }
};

TEST_F(FontTest, AliasesOfOneAssetForceBoldOrLeaveItToTheText) {
    const std::string bytes = FontAssetBytes();
    FontManager::SetDefaultFontName("Sarabun-Regular");
    // Both fonts come from the same bytes and differ in the last argument, which forces bold. The
    // second argument of RegisterFont is the key for lookups; the font keeps its own name.
    FontManager::RegisterFont(FontManager::LoadFont("Sarabun-Regular", bytes, true), "LibreBaskerville-Bold");
    FontManager::RegisterFont(FontManager::LoadFont("Sarabun-Regular", bytes, false), "Roboto-Regular");
    const float regular = Width("Roboto-Regular", false);
    const float bold = Width("Roboto-Regular", true);
    EXPECT_GT(bold, regular);
    // The forced alias is bold whether or not the text asks for it, so both widths equal the bold
    // one.
    EXPECT_EQ(Width("LibreBaskerville-Bold", false), bold);
    EXPECT_EQ(Width("LibreBaskerville-Bold", true), bold);
    EXPECT_EQ(FontManager::FindFont("LibreBaskerville-Bold")->name(), "Sarabun-Regular");
    // Registering under an alias does not also register the font's own name.
    EXPECT_EQ(FontManager::FindFont("Sarabun-Regular"), nullptr);
    // The default name names no registered font, so the built-in font draws.
    EXPECT_EQ(FontManager::GetFont("Sarabun-Regular"), FontManager::DefaultFont());
    FontManager::UnregisterFont("Roboto-Regular");
    EXPECT_EQ(FontManager::GetFont("Roboto-Regular"), FontManager::DefaultFont());
}

// A font packed with the content arrives as a font asset: its bytes and its entry name.
TEST_F(FontTest, AFontAssetRegistersUnderItsEntryNameOrAnAlias) {
    // Created before the bad asset below is registered, so that its error is captured.
    Testing::ErrorLog log;
    const auto asset = [](const std::string& name, const std::string& bytes) {
        auto font = std::make_shared<Engine::Font>(Bytes(bytes.begin(), bytes.end()));
        font->SetName(name);
        return font;
    };
    const auto title = FontManager::RegisterFont(asset("Title", FontAssetBytes()));
    ASSERT_TRUE(title);
    EXPECT_EQ(FontManager::GetFont("Title"), title);
    EXPECT_EQ(title->name(), "Title");
    EXPECT_TRUE(title->HasGlyph(U'好'));
    // The same entry name again, but under an alias: it takes the key "Body" and leaves the font
    // registered as "Title" in place.
    const auto body = FontManager::RegisterFont(asset("Title", FontAssetBytes()), "Body");
    EXPECT_EQ(FontManager::FindFont("Body"), body);
    EXPECT_EQ(FontManager::FindFont("Title"), title);

    // Bytes that are no font give null, register nothing and log one error that names the asset.
    EXPECT_EQ(FontManager::RegisterFont(asset("Junk", "junk")), nullptr);
    EXPECT_EQ(FontManager::FindFont("Junk"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Junk"), std::string::npos) << log.errors[0];
    EXPECT_EQ(FontManager::RegisterFont(std::shared_ptr<Engine::Font>()), nullptr);
}

TEST_F(FontTest, TheLoaderIsAskedOnceForEachUnknownName) {
    const std::string bytes = FontAssetBytes();
    std::vector<std::string> asked;
    // The lambda holds references to locals of this test, so it must not be called after the test
    // body ends. Its three outcomes are a font, null for an unknown name, and an exception.
    FontManager::SetLoader([&](const std::string& name) -> std::shared_ptr<Font> {
        asked.push_back(name);
        if (name == "Broken") throw DataError("no such asset");
        return name == "Fonts-Title" ? Font::FromBytes(name, bytes) : nullptr;
    });
    Testing::ErrorLog log;
    const auto title = FontManager::GetFont("Fonts-Title");
    EXPECT_EQ(title->name(), "Fonts-Title");
    EXPECT_EQ(FontManager::GetFont("Fonts-Title"), title);
    EXPECT_EQ(FontManager::GetFont("Missing"), FontManager::DefaultFont());
    // The second request is answered from memory: the loader's null is remembered, so "Missing"
    // appears once in the list below.
    EXPECT_EQ(FontManager::GetFont("Missing"), FontManager::DefaultFont());
    EXPECT_EQ(FontManager::GetFont("Broken"), FontManager::DefaultFont());
    // The loader's exception does not reach the caller. It is logged with the font name and its
    // message, and the default font is returned.
    EXPECT_TRUE(log.Has({"Broken", "no such asset"}));
    FontManager::SetDefaultFontName("Fonts-Title");
    // The default name resolves to the font already loaded, without asking the loader again.
    EXPECT_EQ(FontManager::DefaultFont(), title);
    EXPECT_EQ(asked, (std::vector<std::string>{"Fonts-Title", "Missing", "Broken"}));
}

TEST(GlyphAtlas, FillsPagesInShelvesAndOpensNewOnesWhenFull) {
    GlyphAtlas atlas(64);
    std::vector<uint8_t> coverage(20 * 20, 200);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 12; ++i)
        slots.push_back(atlas.Add(20, 20, coverage.data(), 20));
    // Twelve glyphs therefore make eight on the first page and four on the second.
    EXPECT_EQ(atlas.pageCount(), 2);  // eight glyphs of 20 fill a page of 64 beside its solid block
    for (const AtlasSlot& slot : slots) {
        EXPECT_GE(slot.uvTopLeft.x, 0);
        EXPECT_LE(slot.uvBottomRight.x, 1);
        // V counts upwards, so the top edge has the larger value.
        EXPECT_GT(slot.uvTopLeft.y, slot.uvBottomRight.y);
        EXPECT_GE(slot.uvBottomRight.y, 0);
    }
    // Add fills the page in memory; Flush does the uploading, once for each changed page.
    EXPECT_EQ(atlas.uploads(), 0);
    atlas.Flush();
    EXPECT_EQ(atlas.uploads(), 2);
    atlas.Flush();
    EXPECT_EQ(atlas.uploads(), 2);
    // The glyph's coverage lands where its uvs point, rows counted from the texture's bottom.
    const AtlasSlot& last = slots.back();
    const auto& texture = atlas.Texture(last.page);
    // One texel in from the left and bottom edges, so the sample falls inside the glyph.
    const int x = static_cast<int>(last.uvTopLeft.x * 64) + 1;
    const int y = static_cast<int>(last.uvBottomRight.y * 64) + 1;
    EXPECT_EQ(Color32(texture->GetPixel(x, y)).a, 200);
    const Vector2 solid = atlas.SolidUv();
    EXPECT_EQ(Color32(texture->GetPixel(static_cast<int>(solid.x * 64), static_cast<int>(solid.y * 64))).a, 255);
    atlas.Add(1, 1, coverage.data(), 1);
    atlas.Flush();
    EXPECT_EQ(atlas.uploads(), 3);  // only the page that changed

    // The bitmap's top row, read with its pitch, is the texture's upper one.
    const uint8_t rows[] = {10, 11, 99, 20, 21, 99};  // two rows of two, pitch three
    // The values 99 are row padding. Reading the rows without the pitch would put one of them into
    // the glyph.
    const AtlasSlot two = atlas.Add(2, 2, rows, 3);
    const auto& page = atlas.Texture(two.page);
    // Rounded, since the uv times 64 may land just under the whole number, and a plain cast would
    // then pick the texel before it.
    const int left = static_cast<int>(std::lround(two.uvTopLeft.x * 64));
    // The uv marks the glyph's top edge, so its first row is the texel row just below that edge.
    const int top = static_cast<int>(std::lround(two.uvTopLeft.y * 64)) - 1;
    EXPECT_EQ(Color32(page->GetPixel(left, top)).a, 10);
    EXPECT_EQ(Color32(page->GetPixel(left + 1, top)).a, 11);
    EXPECT_EQ(Color32(page->GetPixel(left, top - 1)).a, 20);
    EXPECT_EQ(Color32(page->GetPixel(left + 1, top - 1)).a, 21);
    // The colour channels stay at full and the coverage goes into alpha.
    EXPECT_EQ(Color32(page->GetPixel(left, top)).r, 255);
}

TEST_F(FontTest, ScriptsRegisterFontsParseMarkupAndReadStrings) {
    Testing::DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    // A Lua string can hold zero bytes, so the font file goes through unchanged.
    env->SetGlobal("fontBytes", Script::Value(FontAssetBytes()));
    // The markup gives three runs: "a", a bold red "b" and an image. Lua counts from 1, so runs[2]
    // is the "b".
    const auto result = env->DoString(R"(
        local UI = Engine.UI
        UI.FontManager.defaultFont = "Sarabun-Regular"
        UI.FontManager.RegisterFont(UI.FontManager.LoadFont("Sarabun-Regular", fontBytes, true), "LibreBaskerville-Bold")
        local bold = UI.FontManager.GetFont("LibreBaskerville-Bold")
        local broken = UI.FontManager.LoadFont("Junk", "junk")
        local runs = UI.UBBParser():Parse("a[b][color=#ff0000]b[/color][/b][img]ui://p/i[/img]")
        local emoji = UI.Emoji("ui://Emoji/1f600", 24)
        local strings = UI.StringsSource()
        strings:Load('<strings><string package="P" item="i" element="n1">你好</string></strings>')
        UI.StringsSource.current = strings
        return bold.name, bold.boldForced, UI.FontManager.defaultFont, broken == UI.FontManager.GetFont(""),
               #runs, runs[2].format.bold, runs[2].format.color.r, runs[3].isImage, runs[3].imageUrl,
               emoji.url, emoji.width, emoji.height,
               UI.StringsSource.current:Get("P", "i", "n1"), strings:Get("P", "i", "n2"), strings.count
    )");
    // Asserted before the indexing below, which would otherwise read past the end if the script
    // returned fewer values.
    ASSERT_EQ(result.size(), 15u);
    EXPECT_EQ(result[0].AsString(), "Sarabun-Regular");
    EXPECT_TRUE(result[1].AsBool());
    EXPECT_EQ(result[2].AsString(), "Sarabun-Regular");
    EXPECT_TRUE(result[3].AsBool());
    EXPECT_EQ(result[4].AsNumber(), 3);
    EXPECT_TRUE(result[5].AsBool());
    EXPECT_EQ(result[6].AsNumber(), 1);
    EXPECT_TRUE(result[7].AsBool());
    EXPECT_EQ(result[8].AsString(), "ui://p/i");
    EXPECT_EQ(result[9].AsString(), "ui://Emoji/1f600");
    EXPECT_EQ(result[10].AsNumber(), 24);
    // The emoji was given a single size, which is its width; the height stays 0.
    EXPECT_EQ(result[11].AsNumber(), 0);
    EXPECT_EQ(result[12].AsString(), "你好");
    // An unknown element gives nil and raises no error.
    EXPECT_TRUE(result[13].IsNil());
    EXPECT_EQ(result[14].AsNumber(), 1);
    // The current strings are static state that the fixture does not reset, so they are cleared
    // here.
    StringsSource::SetCurrent(nullptr);

    // The global fontBytes is still set in this environment, but the locals of the first script
    // are gone. The copy is registered without an alias and so is found under its new name.
    const auto more = env->DoString(R"(
        local UI = Engine.UI
        local copy = UI.Font.FromBytes("Title", fontBytes):WithBold("Title-Bold", true)
        UI.FontManager.RegisterFont(copy)
        local found = UI.FontManager.FindFont("Title-Bold")
        UI.FontManager.UnregisterFont("Title-Bold")
        local format = UI.TextFormat()
        format.size = 30
        format.align = UI.AlignType.Center
        local parser = UI.UBBParser()
        local run = parser:Parse("[i]x[/i]", format)[1]
        local strings = UI.StringsSource()
        strings:Load('<strings><string package="P" item="i" element="n1">a</string></strings>')
        strings:Clear()
        return found.name, found.boldForced, UI.FontManager.FindFont("Title-Bold") == nil, run.format.size,
               run.format.italic, run.format.align == UI.AlignType.Center, parser:PlainText("[b]x[/b][img]u[/img]y"),
               strings.count
    )");
    ASSERT_EQ(more.size(), 8u);
    EXPECT_EQ(more[0].AsString(), "Title-Bold");
    EXPECT_TRUE(more[1].AsBool());
    EXPECT_TRUE(more[2].AsBool());
    // The format passed to Parse is the base for the runs: size and alignment carry over, and the
    // tag adds italic.
    EXPECT_EQ(more[3].AsNumber(), 30);
    EXPECT_TRUE(more[4].AsBool());
    EXPECT_TRUE(more[5].AsBool());
    // Tags are dropped, and an image goes together with the address between its tags.
    EXPECT_EQ(more[6].AsString(), "xy");
    EXPECT_EQ(more[7].AsNumber(), 0);
}

}  // namespace
}  // namespace Engine::UI
