/*
 * Runs immediate-mode label code as part of the stage's painting. Enabled behaviours register with
 * one shared layer; its DrawSignature calls their OnGUI, gathers the labels asked for and compares
 * them with the last set. Collect then lays out and draws the stored set, so it relies on
 * DrawSignature having run first. The Gui functions only add to the set being gathered.
 */
#include "engine/ui/controls/immediate_gui.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/stage.h"
#include "engine/ui/text_field.h"

namespace Engine::UI::Controls {

namespace {

struct GuiLabel {
    Rect position;
    std::string text;
    GuiStyle style;

    bool operator==(const GuiLabel&) const = default;
};

TextLayoutSettings SettingsOf(const GuiStyle& style, float width, float height, AutoSizeType autoSize) {
    TextLayoutSettings settings;
    settings.width = width;
    settings.height = height;
    settings.autoSize = autoSize;
    TextFormat& f = settings.format;
    f.font = style.font;
    f.size = style.fontSize > 0 ? style.fontSize : 14;
    f.color = style.textColor;
    // Splits a three-by-three anchor into column and row: 5 gives 5 % 3 = 2 across and 5 / 3 = 1
    // down. This relies on the order of the values in all three enums.
    const auto anchor = static_cast<int32_t>(style.alignment);
    f.align = static_cast<AlignType>(anchor % 3);
    f.verticalAlign = static_cast<VertAlignType>(anchor / 3);
    return settings;
}

/// The pass: runs every GuiBehaviour's OnGUI while the stage paints, and draws the labels asked
/// for over the toolkit.
class GuiLayer : public StageLayer {
public:
    static GuiLayer& Instance() {
        static GuiLayer layer;
        return layer;
    }

    void Join(GuiBehaviour* behaviour) {
        // A behaviour is listed once however often it joins, so its OnGUI runs once per pass.
        if (std::find(behaviours_.begin(), behaviours_.end(), behaviour) == behaviours_.end())
            behaviours_.push_back(behaviour);
        Stage::Instance();
        Stage::AddLayer(this);
    }
    void Leave(GuiBehaviour* behaviour) {
        // Does nothing for a behaviour that is not listed, so both OnDisable and the destructor
        // may call it. The list holds raw pointers, so a behaviour must leave before it dies.
        std::erase(behaviours_, behaviour);
        if (behaviours_.empty()) Stage::RemoveLayer(this);
    }

    void Add(GuiLabel label) { asked_.push_back(std::move(label)); }
    float NextLayoutY() const { return layoutY_; }
    void AdvanceLayout(float y) { layoutY_ = y; }

    int32_t layerOrder() const override { return kAboveToolkit; }

    uint64_t DrawSignature() override {
        // Labels asked for outside OnGUI are discarded here before they are ever compared or
        // drawn.
        asked_.clear();
        layoutY_ = 0;
        // Iterates over a copy, because an OnGUI may enable or disable behaviours and so change
        // the list. The lookup below skips those that left during the pass, without touching their
        // pointers.
        const std::vector<GuiBehaviour*> behaviours = behaviours_;
        for (GuiBehaviour* b : behaviours) {
            if (std::find(behaviours_.begin(), behaviours_.end(), b) == behaviours_.end()) continue;
            if (!b->IsActiveAndEnabled()) continue;
            try {
                b->OnGUI();
            } catch (const std::exception& e) {
                // One failing behaviour does not stop the others, and the labels it added before
                // the exception stay.
                Debug::LogException(e, "OnGUI of '" + b->GetSceneObject()->Name() + "'");
            }
        }
        // The version moves only when some label's text, rectangle, style or order differs, which
        // leaves the signature unchanged for a still overlay.
        if (asked_ != drawn_) {
            drawn_ = asked_;
            ++version_;
        }
        return version_;
    }

    void Collect(DrawList& list) override {
        for (const GuiLabel& l : drawn_) {
            const GuiStyle& s = l.style;
            // Padding wider than the rectangle gives a width of 0 instead of a negative one.
            const float w = std::max(0.0f, l.position.width - s.paddingLeft - s.paddingRight);
            const float h = std::max(0.0f, l.position.height - s.paddingTop - s.paddingBottom);
            TextLayout layout;
            layout.Build(l.text, SettingsOf(s, w, h, AutoSizeType::None));
            Geometry look;
            AppendTextLook(look, layout);
            list.Append(look, Affine::Translate(l.position.x + s.paddingLeft, l.position.y + s.paddingTop), 1, false,
                        std::nullopt);
        }
    }

private:
    std::vector<GuiBehaviour*> behaviours_;
    std::vector<GuiLabel> asked_;
    std::vector<GuiLabel> drawn_;
    float layoutY_ = 0;
    uint64_t version_ = 0;
};

}  // namespace

void GuiBehaviour::OnEnable() { GuiLayer::Instance().Join(this); }
void GuiBehaviour::OnDisable() { GuiLayer::Instance().Leave(this); }
GuiBehaviour::~GuiBehaviour() { GuiLayer::Instance().Leave(this); }

void Gui::Label(const Rect& position, const std::string& text, const GuiStyle& style) {
    GuiLayer::Instance().Add({position, text, style});
}

Rect Gui::LayoutLabel(const std::string& text, const GuiStyle& style) {
    TextLayout measure;
    // Measured with both dimensions sized to the text, so the size passed in does not matter.
    measure.Build(text, SettingsOf(style, 0, 0, AutoSizeType::Both));
    GuiLayer& layer = GuiLayer::Instance();
    const Rect position(0, layer.NextLayoutY(), measure.width() + style.paddingLeft + style.paddingRight,
                        measure.height() + style.paddingTop + style.paddingBottom);
    layer.Add({position, text, style});
    // A text 20 high with padding of 2 above and below takes 24, so the next automatic label
    // starts 24 lower.
    layer.AdvanceLayout(position.yMax());
    return position;
}

}  // namespace Engine::UI::Controls
