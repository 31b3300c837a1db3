/*
 * Lays a root canvas out to the screen and flattens its object tree into visits_, a draw-ordered
 * list of graphics with their placement and clip. DrawSignature, Collect and Raycast each call
 * LayOut before they read that list, so it follows the current tree and screen size. The first
 * hashes it, the second appends it to a draw list, and the third searches it backwards.
 * Coordinates pass from an object's local plane (y up) to stage pixels (y down), and a look has
 * its own y down space.
 */
#include "engine/ui/controls/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/graphic.h"
#include "engine/ui/controls/rect_mask.h"
#include "engine/ui/controls/rect_transform.h"

namespace Engine::UI::Controls {

namespace {

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

/// From the object's local plane (canvas pixels, y up) into stage pixels (y down).
Affine StagePlacement(const Transform& t) {
    // An affine map is fixed by where the origin and the two unit steps land. On a screen 600
    // pixels high, an unrotated object at (400, 300) with scale 2 gives o = (400, 300), ex = (2,
    // 0) and ey = (0, -2).
    const Vector2 o = Canvas::WorldToStage(XY(t.TransformPoint(Vector3(0, 0, 0))));
    const Vector2 ex = Canvas::WorldToStage(XY(t.TransformPoint(Vector3(1, 0, 0)))) - o;
    const Vector2 ey = Canvas::WorldToStage(XY(t.TransformPoint(Vector3(0, 1, 0)))) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

Rect StageBox(const Affine& placement, const Rect& local) {
    const Vector2 corners[] = {
        placement.Apply({local.xMin(), local.yMin()}), placement.Apply({local.xMax(), local.yMin()}),
        placement.Apply({local.xMin(), local.yMax()}), placement.Apply({local.xMax(), local.yMax()})};
    // Starts from a real corner, since starting at zero would stretch the box to the stage origin.
    // Under rotation any corner can be the extreme one, so a turned mask clips by its bounding
    // box.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::optional<Rect> Intersect(const std::optional<Rect>& outer, const Rect& inner) {
    if (!outer) return inner;
    const float x0 = std::max(outer->xMin(), inner.xMin()), y0 = std::max(outer->yMin(), inner.yMin());
    const float x1 = std::min(outer->xMax(), inner.xMax()), y1 = std::min(outer->yMax(), inner.yMax());
    // Rectangles that do not overlap must give an empty one, because no rectangle means unclipped.
    // Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10, and the maximum makes the width 0.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Mix(uint64_t& hash, uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }

void MixFloat(uint64_t& hash, float value) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    Mix(hash, bits);
}

void WalkObject(SceneObject* object, std::optional<Rect> clip, std::vector<Canvas::Visit>& out);

}  // namespace

// The stage is handed a plain pointer to this layer, so it must be taken out before the memory
// goes, even if OnDisable already did so.
Canvas::~Canvas() { Stage::RemoveLayer(this); }

void Canvas::Awake() {
    RectTransform::Of(GetSceneObject());
    EventSystem::Ensure();
}

void Canvas::OnEnable() {
    Stage::Instance();
    Stage::AddLayer(this);
}

void Canvas::OnDisable() { Stage::RemoveLayer(this); }

bool Canvas::IsRoot() const {
    const Transform* parent = GetTransform()->Parent();
    // The search starts at the parent so that a canvas does not count itself.
    return !parent || !parent->GetSceneObject()->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::Drawing() {
    std::vector<Canvas*> drawing;
    for (StageLayer* layer : Stage::Layers()) {
        auto* canvas = dynamic_cast<Canvas*>(layer);
        if (canvas && canvas->IsRoot()) drawing.push_back(canvas);
    }
    return drawing;
}

Vector2 Canvas::WorldToStage(const Vector2& world) {
    return {world.x, static_cast<float>(Device::Info().screenHeight) - world.y};
}

float Canvas::effectiveScale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    const auto w = static_cast<float>(Device::Info().screenWidth);
    const auto h = static_cast<float>(Device::Info().screenHeight);
    // A zero reference would divide by zero and a zero screen has no finite logarithm. Returning 1
    // also keeps LayOut's division by the scale defined.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // Blended in log space, so that matching half way between a wide and a tall screen scales
    // both alike.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With an 800 by 600 reference on a 1600 by 600 screen the logarithms are 1 and 0, so a match
    // of 0.5 gives 2 to the power 0.5, about 1.41.
    const float logWidth = std::log2(w / referenceResolution.x);
    const float logHeight = std::log2(h / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::LayOut() {
    if (!IsRoot()) return;
    const auto w = static_cast<float>(Device::Info().screenWidth);
    const auto h = static_cast<float>(Device::Info().screenHeight);
    const float scale = effectiveScale();
    RectTransform* rt = RectTransform::Of(GetSceneObject());
    Transform* t = GetTransform();
    // The canvas world is the screen in pixels, y up, whatever the canvas object hangs under.
    const Vector3 at(w / 2, h / 2, 0);
    // Writes are skipped when the value already matches, since LayOut runs again for each
    // signature, collection and raycast.
    if (t->Position() != at) t->SetPosition(at);
    if (t->Rotation() != Quaternion::identity) t->SetRotation(Quaternion::identity);
    const Vector3 above = t->Parent() ? t->Parent()->LossyScale() : Vector3::one;
    // Cancels the scale inherited from above: a wanted 3 under a parent at 2 needs a local 1.5. A
    // zero parent scale cannot be cancelled, so the wanted scale is used as it is.
    const Vector3 local(above.x != 0 ? scale / above.x : scale, above.y != 0 ? scale / above.y : scale, 1);
    if (t->LocalScale() != local) t->SetLocalScale(local);
    const Vector2 size(w / scale, h / scale);
    if (rt->anchorMin() != Vector2(0.5f, 0.5f)) rt->SetAnchorMin(Vector2(0.5f, 0.5f));
    if (rt->anchorMax() != Vector2(0.5f, 0.5f)) rt->SetAnchorMax(Vector2(0.5f, 0.5f));
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    rt->Sync();
    visits_.clear();
    Walk(visits_);
}

void Canvas::Walk(std::vector<Visit>& out) {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    WalkObject(GetSceneObject(), std::nullopt, out);
}

namespace {

// A parent's rectangle is synced before its children are visited. The clip is passed by value, so
// a mask narrows its own subtree and not its siblings. An object without a RectTransform records
// nothing, but its children are still walked.
void WalkObject(SceneObject* object, std::optional<Rect> clip, std::vector<Canvas::Visit>& out) {
    if (!object->ActiveInHierarchy()) return;
    const Transform* t = object->GetTransform();
    if (auto* rt = object->GetComponent<RectTransform>()) {
        rt->Sync();
        const Rect r = rt->rect();
        const Affine plane = StagePlacement(*t);
        // Done before the graphics are recorded, so a mask also cuts those on its own object.
        if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->Enabled())
            clip = Intersect(clip, StageBox(plane, r));
        // The look's space: origin at the rectangle's top left, y down.
        const Affine look = plane * Affine::Translate(r.xMin(), r.yMax()) * Affine::Scale(1, -1);
        for (Graphic* g : object->GetComponents<Graphic>()) {
            if (g->Enabled()) out.push_back({g, look, clip});
        }
    }
    const std::vector<Transform*> children = t->Children();
    for (Transform* child : children)
        WalkObject(child->GetSceneObject(), clip, out);
}

}  // namespace

uint64_t Canvas::DrawSignature() {
    LayOut();
    uint64_t hash = 1469598103934665603ull;
    if (!IsRoot()) return hash;
    for (const Visit& v : visits_) {
        // Called before the version is read, so that any change Look makes to it enters the hash.
        v.graphic->Look();
        Mix(hash, reinterpret_cast<uintptr_t>(v.graphic));
        Mix(hash, v.graphic->lookVersion());
        for (const float f :
             {v.placement.a, v.placement.b, v.placement.c, v.placement.d, v.placement.tx, v.placement.ty})
            MixFloat(hash, f);
        if (v.clip) {
            for (const float f : {v.clip->x, v.clip->y, v.clip->width, v.clip->height})
                MixFloat(hash, f);
        }
    }
    return hash;
}

void Canvas::Collect(DrawList& list) {
    if (!IsRoot()) return;
    LayOut();
    for (const Visit& v : visits_)
        list.Append(v.graphic->Look(), v.placement, 1, false, v.clip);
}

Graphic* Canvas::Raycast(const Vector2& screenPoint) {
    LayOut();
    const Vector2 at = WorldToStage(screenPoint);
    // The last drawn is on top, so the search runs backwards. A graphic that fails a test lets the
    // point through to those beneath.
    for (auto it = visits_.rbegin(); it != visits_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (it->clip && !it->clip->Contains(at)) continue;
        if (!g->HitTestLocal(it->placement.Inverse().Apply(at))) continue;
        if (!g->IsRaycastLocationValid(screenPoint, nullptr)) continue;
        return g;
    }
    return nullptr;
}

// WalkObject looks for a mask only on objects with a RectTransform, so the mask asks for one here.
void RectMask2D::Awake() { RectTransform::Of(GetSceneObject()); }

}  // namespace Engine::UI::Controls
