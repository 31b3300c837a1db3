/*
 * Works out a rectangle from its anchors, pivot and size, and writes the result to the object's
 * transform as its local position. Setters change the stored values and end in Touched(), which
 * places the transform at once. Readers go through Sync(), which compares the transform with the
 * last placement to decide which side moved. Sizes are computed afresh from the parent's on each
 * call, so a resized parent needs no notice, but positions are only as fresh as the last Sync().
 */
#include "engine/ui/controls/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace Engine::UI::Controls {

namespace {

Vector2 Mul(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

// Returns the rectangle already there before adding one, so repeated calls never stack a second; a
// null object gives null.
RectTransform* RectTransform::Of(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->GetComponent<RectTransform>()) return own;
    return object->AddComponent<RectTransform>();
}

// Looks one level up only: null when there is no parent or when the parent carries no rectangle.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

// The point between the two anchors that the pivot picks, in the parent's own space. A parent 200
// wide with a centred pivot starts at -100; anchors 0.25 and 0.75 with pivot 0 give -100 + 200 *
// 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect pr = parent->rect();
    return pr.min() + Mul(pr.size(), anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_));
}

// With anchors 0 and 1 in a parent 200 wide, a size delta of -20 gives 180, and pivot 0.5 puts the
// edges at -90 and 90. Without a parent rectangle the size delta is the whole size.
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    const Vector2 span = parent ? Mul(parent->rect().size(), anchorMax_ - anchorMin_) : Vector2();
    const Vector2 size = span + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::Place() const {
    Transform* t = GetTransform();
    const Vector2 reference = AnchorReference();
    const Vector2 local = reference + anchoredPosition_;
    const Vector3 now = t->LocalPosition();
    // Depth belongs to the transform and is kept; an unchanged position is not written again.
    if (now.x != local.x || now.y != local.y) t->SetLocalPosition(Vector3(local.x, local.y, now.z));
    placedLocal_ = local;
    placedReference_ = reference;
    placed_ = true;
}

void RectTransform::Sync() const {
    // A new rectangle puts its transform where its anchors say; after that a transform moved
    // on its own is right, and the anchored position follows it.
    if (!placed_) {
        Place();
        return;
    }
    const Vector2 local = XY(GetTransform()->LocalPosition());
    const Vector2 reference = AnchorReference();
    // Checked before the reference, so when both changed the transform's own move wins and the
    // anchored position is recomputed against the new reference.
    if (local != placedLocal_) {
        anchoredPosition_ = local - reference;
        placedLocal_ = local;
        placedReference_ = reference;
    } else if (reference != placedReference_) {
        Place();
    }
}

// The version rises here only; an anchored position that Sync() takes from a moved transform does
// not raise it.
void RectTransform::Touched() {
    ++version_;
    Place();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Takes in a move made directly on the transform, which the placement in Touched() would
    // otherwise overwrite. The other setters sync first for the same reason.
    Sync();
    anchorMin_ = v;
    Touched();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    anchorMax_ = v;
    Touched();
}

void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    pivot_ = v;
    Touched();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    sizeDelta_ = v;
    Touched();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

// Needs no Sync(), since the value it would bring up to date is replaced here.
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    Touched();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Mul(offset, Vector2(1, 1) - pivot_);
    Touched();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Mul(offset, pivot_);
    Touched();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Sync();
    const RectTransform* parent = parentRect();
    const Vector2 span = parent ? Mul(parent->rect().size(), anchorMax_ - anchorMin_) : Vector2();
    if (axis == RectAxis::Horizontal) {
        // The anchors' span is taken off because rect() adds it back: 150 wanted over a span of
        // 200 stores -50.
        sizeDelta_.x = size - span.x;
    } else {
        sizeDelta_.y = size - span.y;
    }
    Touched();
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

// Syncs this rectangle only, so the parents must already be up to date for the corners to be
// right.
void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Sync();
    GetLocalCorners(corners);
    const Transform* t = GetTransform();
    for (Vector3& c : corners)
        c = t->TransformPoint(c);
}

Vector2 RectTransform::WorldToLocal(const Vector2& world) const {
    Sync();
    return XY(GetTransform()->InverseTransformPoint(Vector3(world.x, world.y, GetTransform()->Position().z)));
}

// Points on the edges count as inside.
bool RectTransform::ContainsWorldPoint(const Vector2& world) const {
    const Rect r = rect();
    const Vector2 p = WorldToLocal(world);
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::ReparentKeepingRect(Engine::Transform* parent) {
    Vector3 world[4];
    // Measured before SetParent, while the old parent still defines the place and size.
    GetWorldCorners(world);
    Transform* t = GetTransform();
    t->SetParent(parent, true);
    const Vector2 low = parent ? XY(parent->InverseTransformPoint(world[0])) : XY(world[0]);
    const Vector2 high = parent ? XY(parent->InverseTransformPoint(world[2])) : XY(world[2]);
    const Vector2 size = high - low;
    // The transform's scale is kept by SetParent; the rectangle's own size excludes it.
    const Vector3 scale = t->LocalScale();
    // Anchors put together have no span, so the size delta below is the full size. They must be
    // set before AnchorReference() is read.
    anchorMin_ = anchorMax_ = Vector2(0.5f, 0.5f);
    // A size of 200 in the parent at scale 2 is stored as 100; a zero scale stores 0 instead of
    // dividing by it.
    sizeDelta_ = Vector2(scale.x != 0 ? size.x / scale.x : 0, scale.y != 0 ? size.y / scale.y : 0);
    anchoredPosition_ = low + Mul(size, pivot_) - AnchorReference();
    Touched();
}

}  // namespace Engine::UI::Controls
