#pragma once
/// The rectangle of a control: where it sits in its parent's rectangle and how big it is. The
/// anchors are fractions of the parent's rectangle; where they are apart the control stretches
/// with the parent, and `sizeDelta` is what it adds to the anchors' span. `anchoredPosition` is
/// the pivot's offset from the anchors' reference point. The object's transform carries the
/// result as its local position (pixels of the canvas, y up), so moving the transform moves the
/// rectangle, and a parent that changes size moves its children as their anchors say.
#include <cstdint>

#include "core/enum.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine::UI::Controls {

KORVANE_ENUM(RectAxis, int32_t, Horizontal = 0, Vertical = 1);

class RectTransform : public Engine::Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    /// Fractions of the control's own rectangle; the centre of scaling and rotation.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    /// The edges' offsets from the anchors: bottom left and top right.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    /// The rectangle in the control's own space: its origin is the pivot.
    Rect rect() const;
    /// Sets the size along one axis, the anchors kept.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// The corners in canvas pixels (the world): bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    /// Whether a point of the world lies inside the rectangle.
    bool ContainsWorldPoint(const Vector2& world) const;
    /// A point of the world in the rectangle's own space.
    Vector2 WorldToLocal(const Vector2& world) const;

    /// The rectangle of the object that holds this one, or of the screen at the top.
    RectTransform* parentRect() const;
    /// Brings the transform up to date with the anchors, after the parent's rectangle changed or
    /// the transform moved on its own; drawing and hit tests call it top down.
    void Sync() const;
    /// Moves the control under another parent keeping where it is and how big, with its anchors
    /// put together at the parent's centre.
    void ReparentKeepingRect(Engine::Transform* parent);
    /// Grows with every change of the rectangle's own values.
    uint64_t version() const { return version_; }

    /// The rectangle of a scene object, added when it has none.
    static RectTransform* Of(SceneObject* object);

private:
    Vector2 AnchorReference() const;
    void Place() const;
    void Touched();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    // What the last placement wrote: a transform that no longer holds it was moved by its owner.
    mutable Vector2 placedLocal_;
    mutable Vector2 placedReference_;
    mutable bool placed_ = false;
    uint64_t version_ = 0;
};

}  // namespace Engine::UI::Controls
