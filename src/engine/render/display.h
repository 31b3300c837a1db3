#pragma once
/// Connects the window, input and drawing to a player's frame: the window's events become input in
/// the input phase, the cameras draw in the render phase, and the overlay is drawn and the frame
/// shown in the overlay phase. Made once per player; the window stays open when it goes, for the
/// next player of the process.
#include <string>
#include <vector>

#include "core/math/color.h"
#include "engine/device/window.h"

namespace Engine {

class Player;

class Display {
public:
    Display(Player& player, const WindowOptions& options);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    Window& window() { return *window_; }
    /// The last frame's pixels, rows from the top.
    std::vector<Color32> ReadFrame() const { return window_->ReadFrame(); }
    /// Saves the last frame as a PNG file; throws IoError when it cannot be written.
    void SaveScreenshot(const std::string& path) const;

private:
    Player& player_;
    Window* window_;
    std::vector<int> hooks_;
};

}  // namespace Engine
