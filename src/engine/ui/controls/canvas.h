#pragma once
/// The root of a tree of the engine's own controls, drawn over the screen in the toolkit's pass,
/// under the toolkit's own UI. Its rectangle is the screen divided by its scale factor, which is
/// fixed or follows the screen's size against a reference resolution. Controls draw in the order
/// of the tree (a parent before its children, siblings in order); canvases draw by
/// `sortingOrder`, then in the order they were enabled. Only a canvas with no canvas above it
/// draws: one inside another is part of that one's tree.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/enum.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/stage.h"

namespace Engine::UI::Controls {

class Graphic;

/// ConstantPixelSize scales by `scaleFactor`; ScaleWithScreenSize by the screen against
/// `referenceResolution`, matching its width (0), its height (1) or a blend of the two.
KORVANE_ENUM(CanvasScaleMode, int32_t, ConstantPixelSize = 0, ScaleWithScreenSize = 1);

class Canvas : public Engine::Component, public StageLayer {
public:
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int32_t sortingOrder = 0;
    /// A nested canvas that sorts by its own layer and order rather than its parent's.
    bool overrideSorting = false;
    int32_t sortingLayerID = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    /// The factor the canvas draws at on the current screen.
    float effectiveScale() const;
    /// Sizes the canvas to the screen and brings every rectangle of its tree up to date.
    void LayOut();
    /// The topmost graphic under a screen point (pixels from the bottom left) that takes rays,
    /// or none.
    Graphic* Raycast(const Vector2& screenPoint);

    /// The canvases that draw, in draw order.
    static std::vector<Canvas*> Drawing();
    /// Where a point of the canvas world (screen pixels, y up) lands in stage pixels (y down).
    static Vector2 WorldToStage(const Vector2& world);

    int32_t layerOrder() const override { return sortingOrder; }
    uint64_t DrawSignature() override;
    void Collect(DrawList& list) override;

    struct Visit {
        Graphic* graphic;
        Affine placement;          // look pixels to stage pixels
        std::optional<Rect> clip;  // stage pixels
    };

private:
    void Walk(std::vector<Visit>& out);
    bool IsRoot() const;

    std::vector<Visit> visits_;
};

}  // namespace Engine::UI::Controls
