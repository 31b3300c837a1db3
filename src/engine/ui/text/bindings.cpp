/*
 * Declares the text formats, emoji, fonts, markup parser and strings source to the script type
 * registry under "Engine.UI" names. BindUIText runs three binders, which chain each type's
 * constructors, fields, properties and methods onto its registry entry. Many entries point
 * straight at C++ members; lambdas stand in where bytes must become a string, an overload must be
 * picked or a constructor wrapped. No state is kept here, since everything goes into the Types
 * passed in.
 */
#include "engine/ui/text/bindings.h"

#include "core/bytes.h"
#include "engine/ui/text/emoji.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/strings_source.h"
#include "engine/ui/text/text_format.h"
#include "engine/ui/text/ubb_parser.h"
#include "script/class_builder.h"

namespace Engine::UI {

namespace {

using Script::Defaults;

// Copies byte for byte, zero bytes included, so binary font data arrives whole; the string is a
// container here, not decoded text.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void BindFormats(Script::Types& types) {
    types.Enum<AlignType>("Engine.UI.AlignType");
    types.Enum<VertAlignType>("Engine.UI.VertAlignType");
    types.Enum<AutoSizeType>("Engine.UI.AutoSizeType");
    types.Value<TextFormat>("Engine.UI.TextFormat")
        .Constructor<>()
        .Field("font", &TextFormat::font)
        .Field("size", &TextFormat::size)
        .Field("color", &TextFormat::color)
        .Field("bold", &TextFormat::bold)
        .Field("italic", &TextFormat::italic)
        .Field("underline", &TextFormat::underline)
        .Field("strikethrough", &TextFormat::strikethrough)
        .Field("letterSpacing", &TextFormat::letterSpacing)
        .Field("lineSpacing", &TextFormat::lineSpacing)
        .Field("align", &TextFormat::align)
        .Field("verticalAlign", &TextFormat::verticalAlign)
        .Field("outline", &TextFormat::outline)
        .Field("outlineColor", &TextFormat::outlineColor)
        .Field("shadowOffset", &TextFormat::shadowOffset)
        .Field("shadowColor", &TextFormat::shadowColor);
    types.Value<TextRun>("Engine.UI.TextRun")
        .Constructor<>()
        .Field("text", &TextRun::text)
        .Field("format", &TextRun::format)
        .Field("link", &TextRun::link)
        .Field("imageUrl", &TextRun::imageUrl)
        .Field("imageWidth", &TextRun::imageWidth)
        .Field("imageHeight", &TextRun::imageHeight)
        .Property("isImage", &TextRun::IsImage);
    // A constructor has no address to bind, so a lambda wraps it. With the defaults, an emoji made
    // from a url alone has width and height 0 and takes the size of the text around it.
    types.Value<Emoji>("Engine.UI.Emoji")
        .Constructor([](std::string url, float w, float h) { return Emoji(std::move(url), w, h); },
                     Defaults(0.0f, 0.0f))
        .Field("url", &Emoji::url)
        .Field("width", &Emoji::width)
        .Field("height", &Emoji::height);
}

void BindFonts(Script::Types& types) {
    // name and boldForced have getters only, so a script that wants another bold setting calls
    // WithBold, which returns a new font over the same bytes.
    types.Class<Font>("Engine.UI.Font")
        .Static(
            "FromBytes",
            [](std::string name, const Bytes& bytes, bool bold) {
                // Throws DataError for bytes that are no font, unlike LoadFont below, which logs
                // the failure and returns the default font.
                return Font::FromBytes(std::move(name), AsText(bytes), bold);
            },
            Defaults(false))
        .Property("name", &Font::name)
        .Property("boldForced", &Font::boldForced)
        .Method("WithBold", &Font::WithBold);
    // RegisterFont is bound twice, for a toolkit font and for an engine font asset. Each lambda's
    // parameter type picks the C++ overload, which a bare member address would leave ambiguous. An
    // empty alias registers the font under its own name.
    types.Class<FontManager>("Engine.UI.FontManager")
        .Static(
            "RegisterFont",
            [](const std::shared_ptr<Font>& font, const std::string& alias) { FontManager::RegisterFont(font, alias); },
            Defaults(std::string()))
        .Static(
            "RegisterFont",
            [](const std::shared_ptr<Engine::Font>& asset, const std::string& alias) {
                // Gives the script the font built from the asset, or null when its bytes cannot be
                // opened; the overload above returns nothing.
                return FontManager::RegisterFont(asset, alias);
            },
            Defaults(std::string()))
        .Static("UnregisterFont", &FontManager::UnregisterFont)
        .Static("GetFont", &FontManager::GetFont)
        .Static("FindFont", &FontManager::FindFont)
        .Static(
            "LoadFont",
            [](const std::string& name, const Bytes& bytes, bool bold) {
                return FontManager::LoadFont(name, AsText(bytes), bold);
            },
            Defaults(false))
        .StaticProperty("defaultFont", &FontManager::defaultFontName,
                        [](std::string name) { FontManager::SetDefaultFontName(std::move(name)); });
}

void BindMarkup(Script::Types& types) {
    types.Class<UBBParser>("Engine.UI.UBBParser")
        .Constructor<>()
        .Method(
            "Parse",
            [](const UBBParser& p, std::string_view text, const TextFormat& base) { return p.Parse(text, base); },
            Defaults(TextFormat()))
        .Method("PlainText", &UBBParser::PlainText)
        .Field("defaultImageWidth", &UBBParser::defaultImageWidth)
        .Field("defaultImageHeight", &UBBParser::defaultImageHeight);
    types.Class<StringsSource>("Engine.UI.StringsSource")
        .Constructor<>()
        .Method("Load", &StringsSource::Load, Defaults(std::string("strings")))
        .Method("Get", &StringsSource::Get)
        .Method("Clear", &StringsSource::Clear)
        .Property("count", &StringsSource::size)
        .StaticProperty("current", &StringsSource::Current, &StringsSource::SetCurrent);
}

}  // namespace

// Formats go first, so TextFormat is declared before BindMarkup uses one as the default of Parse.
void BindUIText(Script::Types& types) {
    BindFormats(types);
    BindFonts(types);
    BindMarkup(types);
}

}  // namespace Engine::UI
