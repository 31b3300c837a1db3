/*
 * Caches a control's geometry: setters mark it dirty, and Look rebuilds it on demand through the
 * derived class's BuildLook. Each rebuild raises lookVersion_, by which a user of the look can
 * tell that it changed.
 */
#include "engine/ui/controls/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/rect_transform.h"

namespace Engine::UI::Controls {

void Graphic::Awake() { RectTransform::Of(GetSceneObject()); }

void Graphic::SetColor(const Color& colour) {
    // An equal colour returns early, which avoids a needless rebuild.
    if (colour == colour_) return;
    colour_ = colour;
    dirty_ = true;
}

void Graphic::SetTint(const Color& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    dirty_ = true;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    dirty_ = true;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(GetSceneObject()); }

const Geometry& Graphic::Look() {
    const Vector2 size = rectTransform()->rect().size();
    if (!dirty_ && size == builtSize_ && !Outdated()) return look_;
    look_.clear();
    builtSize_ = size;
    // The colours multiply per channel: 0.5 tinted by 0.5 gives 0.25, and a white tint changes
    // nothing.
    const Color c = colour_ * tint_;
    BuildLook(look_, size, Color32(c));
    // Applied after BuildLook, so derived classes need not handle the material.
    for (Primitive& p : look_)
        p.material = material_;
    dirty_ = false;
    ++lookVersion_;
    return look_;
}

bool Graphic::HitTestLocal(const Vector2& local) const {
    const Vector2 size = rectTransform()->rect().size();
    return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
}

bool Graphic::IsRaycastLocationValid(const Vector2& /*screenPoint*/, Camera* /*eventCamera*/) const { return true; }

}  // namespace Engine::UI::Controls
