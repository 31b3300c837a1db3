#pragma once
/// The root of the UI: the size of the screen in design units, after the content scale. A game
/// designed for 1920 x 1080 sets that design size once and draws in its units on any screen.
/// Windows are shown on the root; a modal one puts a shade between itself and what lies below.
#include <cstdint>
#include <memory>

#include "core/enum.h"
#include "engine/ui/component.h"

namespace Engine::UI {

class Graph;
class Window;

/// Which side of the design size the screen matches: the width, the height, or whichever keeps
/// the whole design on screen.
KORVANE_ENUM(ScreenMatchMode, int32_t, MatchWidthOrHeight = 0, MatchWidth = 1, MatchHeight = 2);

class Root : public Component {
public:
    /// The stage's root, making the stage when there is none.
    static std::shared_ptr<Root> Instance();
    /// The root, or none when there is no stage.
    static std::shared_ptr<Root> TryInstance();

    /// Sets the design size for every stage of the process.
    static void SetContentScaleFactor(int32_t designWidth, int32_t designHeight,
                                      ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
    /// Stage pixels per design unit; 1 without a design size.
    static float contentScaleFactor();

    /// Fits the root to a screen of that many pixels.
    void ApplyScreen(int32_t screenWidth, int32_t screenHeight);

    void ShowWindow(const std::shared_ptr<Window>& window);
    void HideWindow(const std::shared_ptr<Window>& window);
    /// The shade behind modal windows, made on first use.
    std::shared_ptr<Graph> modalLayer();
    /// Puts the shade under the top modal window, or takes it away.
    void AdjustModalLayer();
    bool hasModalWindow() const;

private:
    std::shared_ptr<Graph> modal_;
    int32_t screenWidth_ = 0, screenHeight_ = 0;
    uint64_t scaleVersion_ = 0;
};

}  // namespace Engine::UI
