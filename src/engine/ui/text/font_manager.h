#pragma once
/// The fonts that texts name: fonts registered under names (an alias may name a font whose own
/// name differs), the default font name, and the one glyph atlas they all draw into. A name that
/// nothing registered is asked of the font loader once; what it cannot find draws with the
/// default font, which is WenQuanYi Micro Hei unless a font is registered under the default name.
/// Fonts, the manager and layouts belong to the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine::UI {

class FontManager {
public:
    /// Finds a font by name for a name no one registered (the program loads font assets with it);
    /// none when there is no such font.
    using Loader = std::function<std::shared_ptr<Font>(const std::string& name)>;

    /// Registers a font under an alias, or under its own name when the alias is empty; a font
    /// registered before under that alias is replaced.
    static void RegisterFont(const std::shared_ptr<Font>& font, const std::string& alias = {});
    /// Registers a font packed with the content: a font asset opened under its entry name, and
    /// registered under that name or the alias. Texts then name it as any other font. Bytes that
    /// are no font are logged, naming the asset, and register nothing.
    static std::shared_ptr<Font> RegisterFont(const std::shared_ptr<Engine::Font>& asset,
                                              const std::string& alias = {});
    static void UnregisterFont(const std::string& alias);
    /// The font registered under a name, or none.
    static std::shared_ptr<Font> FindFont(const std::string& name);
    /// The font a text names: registered, else loaded, else the default. Never none.
    static std::shared_ptr<Font> GetFont(const std::string& name);
    static std::shared_ptr<Font> DefaultFont();

    static const std::string& defaultFontName();
    static void SetDefaultFontName(std::string name);
    static void SetLoader(Loader loader);

    /// Opens a font from a font asset's bytes. Bytes that are no font are logged, naming the font,
    /// and give the default font.
    static std::shared_ptr<Font> LoadFont(const std::string& name, const std::string& bytes, bool boldForced = false);

    static GlyphAtlas& Atlas();
    /// Forgets every registered font and the glyphs, back to the state of the process start.
    static void Reset();
};

}  // namespace Engine::UI
