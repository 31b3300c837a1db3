/*
 * Draws text by turning each label into a texture and keeping that texture while the label is
 * still asked for. Label only queues a request; Draw finds or rasterises its image, draws it,
 * empties the queue and drops images that no request used. Fonts are opened on first need, one for
 * each size, by Measure as well as Draw. Queue, fonts and images live in one shared State, which
 * Shutdown empties.
 */
#include "engine/render/overlay.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/format.h"
#include "engine/device/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"

namespace Engine {

namespace {

// Installed by the fonts-wqy-microhei package.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int32_t kMinSize = 4;
constexpr int32_t kMaxSize = 256;  // pixels

struct Request {
    Vector2 position;
    std::string text;
    int32_t size;
    Color32 colour;
};

// The texture stays null when rasterising gave nothing, and the next Draw that needs it tries
// again.
struct Image {
    std::shared_ptr<Texture2D> texture;
    bool used = false;
};

struct State {
    std::vector<Request> queue;
    std::map<int32_t, TTF_Font*> fonts;
    std::map<std::string, Image> images;
    bool initialised = false;  // the font library counts its users: quit only what was started here
    // Set by the first failure to start the library or open a font, at any size; it stops further
    // attempts and repeated log messages until Close.
    bool failed = false;

    // Fonts must be closed before TTF_Quit. Everything is reset, so a second call finds nothing to
    // free and later labels can start afresh.
    void Close() {
        queue.clear();
        images.clear();
        for (auto& [size, font] : fonts)
            TTF_CloseFont(font);
        fonts.clear();
        if (initialised) TTF_Quit();
        initialised = false;
        failed = false;
    }
    ~State() { Close(); }
};

State& TheState() {
    static State state;
    return state;
}

TTF_Font* FontOf(int32_t size) {
    State& state = TheState();
    if (state.failed) return nullptr;
    if (const auto it = state.fonts.find(size); it != state.fonts.end()) return it->second;
    if (!state.initialised) {
        if (TTF_Init() != 0) {
            state.failed = true;
            Debug::LogError(Format("labels: no text engine: {0}", TTF_GetError()));
            return nullptr;
        }
        state.initialised = true;
    }
    TTF_Font* font = TTF_OpenFont(kFontPath, size);
    if (!font) {
        state.failed = true;
        Debug::LogError(Format("labels: no font at {0}: {1}", kFontPath, TTF_GetError()));
        return nullptr;
    }
    state.fonts[size] = font;
    return font;
}

// Returns null for empty text or any failure. Each surface is freed as soon as it has been
// converted or copied.
std::shared_ptr<Texture2D> Rasterise(const Request& r) {
    TTF_Font* font = FontOf(r.size);
    if (!font || r.text.empty()) return nullptr;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, r.text.c_str(), SDL_Color{r.colour.r, r.colour.g, r.colour.b, r.colour.a});
    if (!glyphs) return nullptr;
    // On a little-endian machine this format lies in memory as red, green, blue, alpha, the order
    // the copy into Color32 relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    texture->SetName("label");
    std::vector<Color32> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    // Surfaces run from the top; textures from the bottom.
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because the pitch may exceed the width in bytes. In an image
        // 20 rows high, row 0 goes to row 19.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&pixels[static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->w)], row,
                    static_cast<size_t>(rgba->w) * sizeof(Color32));
    }
    SDL_FreeSurface(rgba);
    texture->SetPixels32(std::move(pixels));
    return texture;
}

}  // namespace

void Overlay::Label(const Vector2& position, const std::string& text, int32_t size, const Color& colour) {
    TheState().queue.push_back({position, text, std::clamp(size, kMinSize, kMaxSize), Color32(colour)});
}

// Gives a zero size when the font is unavailable or measuring fails.
Vector2 Overlay::Measure(const std::string& text, int32_t size) {
    TTF_Font* font = FontOf(std::clamp(size, kMinSize, kMaxSize));
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return Vector2();
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

void Overlay::Draw() {
    State& state = TheState();
    for (auto& [key, image] : state.images)
        image.used = false;
    for (const Request& r : state.queue) {
        // Holds all that shapes the image but not the position, so equal labels in two places
        // share one texture.
        const std::string key =
            Format("{0}|{1}|{2},{3},{4},{5}", r.size, r.text, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
        Image& image = state.images[key];
        if (!image.texture) image.texture = Rasterise(r);
        image.used = true;
        if (!image.texture) continue;
        const Rect place(r.position.x, r.position.y, static_cast<float>(image.texture->width()),
                         static_cast<float>(image.texture->height()));
        Graphics::DrawTexture(place, image.texture);
    }
    state.queue.clear();
    // A frame without requests therefore frees every image.
    std::erase_if(state.images, [](const auto& entry) { return !entry.second.used; });
}

void Overlay::Shutdown() { TheState().Close(); }

}  // namespace Engine
