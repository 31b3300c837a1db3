#pragma once
/// Text labels drawn over the frame, after every camera: a label asked for in a frame is drawn in
/// that frame's overlay phase and then forgotten. Text is UTF-8 and may be Chinese; glyphs come
/// from the WenQuanYi Micro Hei font. A label's image is kept while it is asked for every frame.
#include <cstdint>
#include <string>

#include "core/math/color.h"
#include "core/math/vector.h"

namespace Engine {

class Overlay {
public:
    /// Queues a label whose bottom-left corner is at a screen point (pixels from the bottom left);
    /// `size` is the font's pixel height.
    static void Label(const Vector2& position, const std::string& text, int32_t size = 24,
                      const Color& colour = Color(1, 1, 1, 1));
    /// The size in pixels that a label's text takes.
    static Vector2 Measure(const std::string& text, int32_t size = 24);
    /// Draws the queued labels into the bound frame and empties the queue.
    static void Draw();
    /// Frees the fonts and label images.
    static void Shutdown();
};

}  // namespace Engine
