/*
 * Stores placement as local values and derives world values by walking up the parents on every
 * read, with no cache. World setters convert into the parent's space and end in the local setters,
 * which stamp the node through Changed. SetParent is the central hierarchy operation: it relinks
 * the node, then updates scene, activity and placement stamp before telling both parents. The
 * stamps come from one counter shared by all transforms, so any two of them can be compared.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "core/text.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

// Divides per axis and gives 0 where the divisor is 0, so a flattened axis yields no infinity or
// NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vector3 Divide(const Vector3& v, const Vector3& by) {
    const auto safe = [](float value, float divisor) { return divisor == 0 ? 0.0f : value / divisor; };
    return {safe(v.x, by.x), safe(v.y, by.y), safe(v.z, by.z)};
}

uint64_t gPlacementEpoch = 0;

/// Tells the awake components of an object that its children changed; an error is logged and the
/// others are still told.
void NotifyChildrenChanged(SceneObject& object) {
    // Turns false once the object is destroyed, so a callback that destroys it ends the round.
    const Ref<SceneObject> alive(&object);
    for (Component* c : object.Components()) {
        if (!alive) return;
        if (!c->Awoken() || !c->Enabled()) continue;
        try {
            c->OnTransformChildrenChanged();
        } catch (const std::exception& e) {
            Debug::LogException(e, "OnTransformChildrenChanged of '" + object.Name() + "'");
        }
    }
}

}  // namespace

uint64_t Transform::PlacementEpoch() { return gPlacementEpoch; }

void Transform::Changed() { placementVersion_ = ++gPlacementEpoch; }

void Transform::SetHasChanged(bool changed) {
    changedFlag_ = changed;
    // Stores the current epoch rather than touching any version. Cleared at epoch 7, the next
    // change of this node or a parent is stamped 8 or higher, and HasChanged turns true again.
    if (!changed) changedClearedAt_ = gPlacementEpoch;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalized so that rounding errors do not build up over repeated turns.
    localRotation_ = rotation.normalized();
    Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Changed();
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Scale, then rotation, then position. An unrotated top-level parent at x 10 with scale 2 puts
    // a child with local x 3 at 10 + 2 * 3 = 16.
    return Position() + Rotation() * Vector3::Scale(LossyScale(), point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes TransformPoint in reverse order: x 16 under that parent gives (16 - 10) / 2 = 3. On
    // an axis with zero scale the result is 0.
    return Divide(Quaternion::Inverse(Rotation()) * (point - Position()), LossyScale());
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    // Applies rotation and scale but no position, as a vector has a length and direction but no
    // place.
    return Rotation() * Vector3::Scale(LossyScale(), vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Divide(Quaternion::Inverse(Rotation()) * vector, LossyScale());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // In Self space the offset is turned but not scaled, so its length is in world units.
    SetPosition(Position() + (relativeTo == Space::World ? offset : TransformDirection(offset)));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world axes.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: x 3 around x 1, by half a turn about the y axis, has offset
    // 2, which becomes -2 and lands on x -1. The rotation below gets the same turn, so the node
    // keeps its facing relative to the point.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 direction = target - Position();
    // A target at the node's own position gives no direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, up));
}

// Only unlinks the node. Its scene pointer stays, which SetParent needs to find the scene for a
// node moving to the top level.
void Transform::Unparent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (Scene* scene = GetSceneObject()->GetScene()) {
        scene->RemoveRoot(GetSceneObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything is altered, so the throw leaves the hierarchy intact; a cycle would
    // make the walks up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        throw InvalidOperationError("A transform cannot become a child of itself or of its own descendant.");
    }
    // Read before unlinking, as world values depend on the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    // Held through a Ref because the activation callbacks below may destroy the old parent before
    // it is told.
    const Ref<SceneObject> oldParent(parent_ ? parent_->GetSceneObject() : nullptr);
    Unparent();
    SceneObject* object = GetSceneObject();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        object->scene_ = parent->GetSceneObject()->GetScene();
    } else if (Scene* scene = object->GetScene()) {
        scene->AddRoot(object);
    }
    if (worldPositionStays) {
        // Solves for local values that give the same world placement under the new parent: world
        // scale 6 under a parent scale of 2 becomes local 3. The fields are written directly,
        // since one Changed below covers the whole move.
        localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
        localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * rotation).normalized() : rotation;
        localScale_ = parent ? Divide(scale, parent->LossyScale()) : scale;
    }
    // Runs before the activity update, so components woken by it already see their new scene.
    Scene::MoveSubtree(this, object->scene_);
    object->UpdateActiveInHierarchy(parent ? parent->GetSceneObject()->ActiveInHierarchy() : true);
    Changed();
    if (oldParent) NotifyChildrenChanged(*oldParent.Get());
    if (parent) NotifyChildrenChanged(*parent->GetSceneObject());
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int32_t index) const {
    if (index < 0 || index >= ChildCount()) throw OutOfRangeError("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

int32_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        const Scene* scene = GetSceneObject()->GetScene();
        if (!scene) return 0;
        const auto& roots = scene->RootObjects();
        const auto it = std::find(roots.begin(), roots.end(), GetSceneObject());
        // A node without a scene, or not in its root list, reports 0.
        return it == roots.end() ? 0 : static_cast<int32_t>(it - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto count = static_cast<int32_t>(siblings.size());
    // The node has already been taken out, so the valid range is 0 to `count`; anything else, such
    // as the -1 of SetAsLastSibling, means the end. Moving A to 1 in A, B, C leaves B, C and gives
    // B, A, C.
    if (index < 0 || index > count) index = count;
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    for (const std::string& name : Text::Split(path, '/')) {
        // Empty parts are skipped, so leading or doubled slashes do not matter.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->GetSceneObject()->Name() == name) {
                next = child;
                // The first child of that name is final: if the rest of the path is missing below
                // it, a later sibling of the same name is not tried.
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// Starts at the node itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Copied because each SetParent call erases the child from `children_`.
    const std::vector<Transform*> children = children_;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

}  // namespace Engine
