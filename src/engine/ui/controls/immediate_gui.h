#pragma once
/// Immediate labels for developer overlays: a component derived from GuiBehaviour is asked for
/// its labels in every frame's drawing (`OnGUI`), and what it asks for is drawn in that frame
/// only, over everything the stage draws, by the toolkit's text layer. `Gui::Label` places a
/// label in a rectangle of the screen (pixels from the top left); `Gui::LayoutLabel` places it
/// under the previous automatic one, starting at the top left. A style's padding insets the text
/// in its rectangle. When every label is as it was in the last frame, nothing is drawn again.
#include <cstdint>
#include <string>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/text.h"

namespace Engine::UI::Controls {

struct GuiStyle {
    Color textColor{1, 1, 1, 1};
    /// Pixels; 0 takes 14.
    int32_t fontSize = 0;
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Pixels between the label's rectangle and its text.
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    bool operator==(const GuiStyle&) const = default;
};

/// A component with an immediate-mode pass. A derived class that overrides OnEnable or
/// OnDisable calls these first.
class GuiBehaviour : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~GuiBehaviour() override;
    /// Asks for this frame's labels.
    virtual void OnGUI() = 0;
};

class Gui {
public:
    Gui() = delete;
    static void Label(const Rect& position, const std::string& text, const GuiStyle& style = {});
    /// Returns the rectangle the label took.
    static Rect LayoutLabel(const std::string& text, const GuiStyle& style = {});
};

}  // namespace Engine::UI::Controls
