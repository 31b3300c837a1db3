/*
 * Keeps the process-wide table of named fonts and the glyph atlas. A name is resolved through the
 * registered fonts, then the loader, then the default name by the same route, and last the
 * built-in font file. Names the loader lacks are remembered, so a missing font costs one attempt
 * and not one per lookup. All functions share a single state without locking.
 */
#include "engine/ui/text/font_manager.h"

#include <unordered_map>
#include <unordered_set>

#include "core/format.h"
#include "engine/scene/log.h"

namespace Engine::UI {

namespace {

// Installed by the fonts-wqy-microhei package.
constexpr const char* kBuiltInPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kBuiltInName = "WenQuanYi Micro Hei";

struct State {
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts;
    std::unordered_set<std::string> missing;  // names the loader was asked for and did not have
    std::string defaultName;
    FontManager::Loader loader;
    std::shared_ptr<Font> builtIn;
    GlyphAtlas atlas;
};

// Made on first use, so it does not depend on the initialisation order of other statics.
State& TheState() {
    static State state;
    return state;
}

/// A registered font, else the loader's (asked once a name), else none.
std::shared_ptr<Font> Lookup(const std::string& name) {
    State& state = TheState();
    if (name.empty()) return nullptr;
    if (const auto it = state.fonts.find(name); it != state.fonts.end()) return it->second;
    if (!state.loader || state.missing.contains(name)) return nullptr;
    std::shared_ptr<Font> font;
    try {
        font = state.loader(name);
    } catch (const std::exception& e) {
        // A loader that throws is logged and treated like one that returned null.
        Debug::LogError(Format("font \"{0}\": {1}", name, e.what()));
    }
    if (!font) {
        state.missing.insert(name);
        return nullptr;
    }
    // Kept as if registered, so FindFont sees it from now on and the loader is not asked again.
    state.fonts[name] = font;
    return font;
}

}  // namespace

void FontManager::RegisterFont(const std::shared_ptr<Font>& font, const std::string& alias) {
    if (!font) return;
    State& state = TheState();
    const std::string& name = alias.empty() ? font->name() : alias;
    state.fonts[name] = font;
    // Without this, a name that once failed would stay barred from the loader after a later
    // UnregisterFont.
    state.missing.erase(name);
}

std::shared_ptr<Font> FontManager::RegisterFont(const std::shared_ptr<Engine::Font>& asset, const std::string& alias) {
    if (!asset) return nullptr;
    std::shared_ptr<Font> font;
    try {
        font = Font::FromBytes(asset->Name(), std::string(AsText(asset->bytes())));
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
    RegisterFont(font, alias);
    return font;
}

void FontManager::UnregisterFont(const std::string& alias) { TheState().fonts.erase(alias); }

// Looks only at the table: no loader and no fallback, so null means not registered or loaded yet.
std::shared_ptr<Font> FontManager::FindFont(const std::string& name) {
    const State& state = TheState();
    const auto it = state.fonts.find(name);
    return it == state.fonts.end() ? nullptr : it->second;
}

std::shared_ptr<Font> FontManager::GetFont(const std::string& name) {
    if (auto font = Lookup(name)) return font;
    return DefaultFont();
}

// Throws if the built-in file cannot be read. builtIn then stays null, so the next call tries
// again.
std::shared_ptr<Font> FontManager::DefaultFont() {
    State& state = TheState();
    if (auto font = Lookup(state.defaultName)) return font;
    if (!state.builtIn) state.builtIn = Font::FromFile(kBuiltInName, kBuiltInPath);
    return state.builtIn;
}

const std::string& FontManager::defaultFontName() { return TheState().defaultName; }

void FontManager::SetDefaultFontName(std::string name) { TheState().defaultName = std::move(name); }

void FontManager::SetLoader(Loader loader) {
    State& state = TheState();
    state.loader = std::move(loader);
    // A new loader may have names the old one lacked. Fonts already loaded stay.
    state.missing.clear();
}

// Does not register the font; the caller holds the result. The fallback ignores boldForced.
std::shared_ptr<Font> FontManager::LoadFont(const std::string& name, const std::string& bytes, bool boldForced) {
    try {
        return Font::FromBytes(name, bytes, boldForced);
    } catch (const std::exception& e) {
        Debug::LogError(Format("{0}; drawing with the default font", e.what()));
        return DefaultFont();
    }
}

GlyphAtlas& FontManager::Atlas() { return TheState().atlas; }

// The built-in font and the atlas are kept; fonts held elsewhere live on through their shared
// pointers.
void FontManager::Reset() {
    State& state = TheState();
    state.fonts.clear();
    state.missing.clear();
    state.defaultName.clear();
    state.loader = nullptr;
}

}  // namespace Engine::UI
