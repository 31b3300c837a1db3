#pragma once
/// The base of every control that draws: a look built in its rectangle and kept until the look
/// or the rectangle's size changes, a colour, and whether it takes pointer rays. The look is built
/// in the rectangle's own pixels with the origin at its top left and y down, as the toolkit's
/// looks are, so both share the draw list, the painter and the text layer. Selectables tint a
/// graphic through a second colour, so that a game's own colour stays what it set.
#include <cstdint>
#include <memory>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/hit_test.h"

namespace Engine {
class Camera;
class Material;
}  // namespace Engine

namespace Engine::UI::Controls {

class RectTransform;

class Graphic : public Engine::Component, public HitTestTarget {
public:
    void Awake() override;

    Color color() const { return colour_; }
    void SetColor(const Color& colour);
    /// Set by the selectable that shows its state through this graphic.
    Color tint() const { return tint_; }
    void SetTint(const Color& tint);
    /// Whether pointer rays stop at this graphic.
    bool raycastTarget = true;
    /// A material of the game's to draw with (its main texture is set to what the graphic
    /// draws); none draws with the toolkit's.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    RectTransform* rectTransform() const;
    /// The look in the rectangle's pixels, origin top left, y down.
    const Geometry& Look();
    /// Grows with every rebuild of the look.
    uint64_t lookVersion() const { return lookVersion_; }
    /// Asks for the look to be built again before it is next drawn.
    void SetDirty() { dirty_ = true; }

    /// Inside the rectangle; `local` is in the look's pixels.
    bool HitTestLocal(const Vector2& local) const override;
    /// A last say on whether a ray at a screen point (pixels from the bottom left) hits this
    /// graphic; a derived control may refuse one.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const;

protected:
    /// Builds the look into `geometry` for a box of `size` pixels, in `colour`.
    virtual void BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) = 0;
    /// Whether something the look was built from changed without telling (a sprite bound late).
    virtual bool Outdated() const { return false; }

private:
    std::shared_ptr<Material> material_;
    Color colour_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    Geometry look_;
    Vector2 builtSize_{-1, -1};
    uint64_t lookVersion_ = 0;
    bool dirty_ = true;
};

}  // namespace Engine::UI::Controls
