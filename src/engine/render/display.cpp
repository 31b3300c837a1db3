/*
 * Hooks the window into three phases of the player's frame and takes the hooks out again on
 * destruction. It also writes the last frame to a PNG file. The player is held by reference and
 * must outlive the display.
 */
#include "engine/render/display.h"

#include <fstream>

#include "core/error.h"
#include "engine/device/input.h"
#include "engine/render/debug_draw.h"
#include "engine/render/graphics.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"

namespace Engine {

Display::Display(Player& player, const WindowOptions& options) : player_(player), window_(&Window::Open(options)) {
    hooks_.push_back(player.AddHook(FramePhase::Input, [this] {
        // Events are pumped first, so that Input::Process sees those of this frame.
        window_->PumpEvents();
        Input::Process(player_);
    }));
    hooks_.push_back(player.AddHook(FramePhase::Render, [] { Graphics::RenderFrame(); }));
    hooks_.push_back(player.AddHook(FramePhase::Overlay, [this] {
        // The overlay has to be drawn before Present shows the frame.
        Overlay::Draw();
        window_->Present();
    }));
}

Display::~Display() {
    // The hooks capture this object, so they must not outlast it.
    for (const int id : hooks_)
        player_.RemoveHook(id);
    Input::Reset();
    DebugDraw::Clear();
}

void Display::SaveScreenshot(const std::string& path) const {
    std::vector<Color32> rows = window_->ReadFrame();
    // The encoder takes rows from the bottom, as textures hold them.
    const auto w = static_cast<size_t>(window_->Width());
    const auto h = static_cast<size_t>(window_->Height());
    std::vector<Color32> bottomUp(rows.size());
    // Turns the rows over: with three rows, output row 0 takes input row 2.
    for (size_t y = 0; y < h; ++y)
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>((h - 1 - y) * w), w,
                    bottomUp.begin() + static_cast<ptrdiff_t>(y * w));
    const std::string png = EncodePng(bottomUp, window_->Width(), window_->Height());
    const std::string partial = path + ".part";
    {
        // The inner scope closes the stream, which flushes its buffer, before the file is renamed
        // to its final path.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out) throw IoError("cannot write the screenshot " + path);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) throw IoError("cannot write the screenshot " + path);
}

}  // namespace Engine
