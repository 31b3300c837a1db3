/*
 * Keeps an ordered list of children and a list of controllers. Adding or removing a child updates
 * the list, the child's parent_ and its scene object together, and then Changed and
 * OnChildrenChanged are called. Controllers act on children through gears, which show a child only
 * on chosen pages. Hit tests walk the child list from its end, so later children win where
 * siblings overlap.
 */
#include "engine/ui/component.h"

#include <algorithm>

#include "core/error.h"

namespace Engine::UI {

std::shared_ptr<Object> Component::AddChild(const std::shared_ptr<Object>& child) {
    if (!child) throw NullValueError("AddChild needs a child");
    // A child already held here moves to the end, so its target is the last index: with three
    // children that is 2, against 3 for a new child.
    const bool mine = child->parent().get() == this;
    return AddChildAt(child, mine ? numChildren() - 1 : numChildren());
}

std::shared_ptr<Object> Component::AddChildAt(const std::shared_ptr<Object>& child, int32_t index) {
    if (!child) throw NullValueError("AddChildAt needs a child");
    if (child.get() == this) throw ArgumentError("a component cannot hold itself");
    if (child->parent().get() == this) {
        SetChildIndex(child, index);
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    if (index < 0 || index > numChildren())
        throw ArgumentError("child index " + std::to_string(index) + " is out of range");
    child->RemoveFromParent();
    children_.insert(children_.begin() + index, child);
    child->parent_ = std::static_pointer_cast<Component>(shared_from_this());
    child->AttachSceneObject(this);
    // Only true is passed down; a child grayed on its own stays so in a component that is not
    // grayed.
    if (grayed()) child->SetGrayed(true);
    Changed();
    OnChildrenChanged();
    return child;
}

std::shared_ptr<Object> Component::RemoveChild(const std::shared_ptr<Object>& child, bool dispose) {
    const int32_t index = GetChildIndex(child);
    return index < 0 ? nullptr : RemoveChildAt(index, dispose);
}

std::shared_ptr<Object> Component::RemoveChildAt(int32_t index, bool dispose) {
    // Holds the child past the erase, and throws on a bad index before anything changes.
    std::shared_ptr<Object> child = GetChildAt(index);
    children_.erase(children_.begin() + index);
    child->parent_.reset();
    child->AttachSceneObject(nullptr);
    Changed();
    if (dispose) child->Dispose();
    OnChildrenChanged();
    return child;
}

void Component::RemoveChildren(bool dispose) {
    // Takes from the end, so no remaining child shifts. The loop tests the list again each time,
    // so children added by a callback go too.
    while (!children_.empty())
        RemoveChildAt(numChildren() - 1, dispose);
}

std::shared_ptr<Object> Component::GetChildAt(int32_t index) const {
    if (index < 0 || index >= numChildren())
        throw ArgumentError("child index " + std::to_string(index) + " is out of range");
    return children_[static_cast<size_t>(index)];
}

std::shared_ptr<Object> Component::GetChild(const std::string& childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

int32_t Component::GetChildIndex(const std::shared_ptr<Object>& child) const {
    const auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : static_cast<int32_t>(it - children_.begin());
}

void Component::SetChildIndex(const std::shared_ptr<Object>& child, int32_t index) {
    const int32_t from = GetChildIndex(child);
    if (from < 0) throw ArgumentError("not a child of " + name);
    // Clamps, where AddChildAt throws for a new child. The erase comes first, so the index counts
    // in the final list: moving A to 2 in A, B, C, D gives B, C, A, D.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, child);
    Changed();
}

std::shared_ptr<Controller> Component::AddController(const std::string& controllerName) {
    auto controller = std::make_shared<Controller>();
    controller->name = controllerName;
    controller->parent_ = std::static_pointer_cast<Component>(shared_from_this());
    controllers_.push_back(controller);
    return controller;
}

std::shared_ptr<Controller> Component::GetController(const std::string& controllerName) const {
    for (const auto& c : controllers_) {
        if (c->name == controllerName) return c;
    }
    return nullptr;
}

std::shared_ptr<Controller> Component::GetControllerAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(controllers_.size()))
        throw ArgumentError("controller index " + std::to_string(index) + " is out of range");
    return controllers_[static_cast<size_t>(index)];
}

void Component::ShowOnPages(const std::shared_ptr<Object>& child, const std::string& controller,
                            std::vector<std::string> pages) {
    gears_.push_back({child, controller, std::move(pages)});
    // Applies the rule at once; if the controller does not exist yet, the rule waits for
    // ApplyController.
    if (auto c = GetController(controller)) ApplyController(*c);
}

void Component::ApplyController(const Controller& controller) {
    const std::string page = controller.selectedPage();
    for (const PageGear& gear : gears_) {
        if (gear.controller != controller.name) continue;
        // Gears hold children weakly, so one that is gone is skipped. With two gears for the same
        // child and controller, the later one decides.
        if (auto child = gear.child.lock())
            child->SetVisible(std::find(gear.pages.begin(), gear.pages.end(), page) != gear.pages.end());
    }
}

void Component::Setup(const Json& d) {
    Object::Setup(d);
    // The current value is the fallback, so a missing key leaves it as it was.
    clipChildren = d["clipChildren"].AsBool(clipChildren);
    opaque = d["opaque"].AsBool(opaque);
}

bool Component::HitTestLocal(const Vector2& local) const { return opaque && Object::HitTestLocal(local); }

std::shared_ptr<Object> Component::HitTest(const Vector2& parentPoint) {
    if (!Shown() || !touchable()) return nullptr;
    const Vector2 local = LocalPlacement().Inverse().Apply(parentPoint);
    // Uses Object's test, because the one in this class fails when opaque is false and would cut
    // off the children.
    if (clipChildren && !Object::HitTestLocal(local)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const std::shared_ptr<Object> child = *it;  // a listener may change the list
        if (auto hit = child->HitTest(local)) return hit;
    }
    return HitTestLocal(local) ? shared_from_this() : nullptr;
}

void Component::SetGrayed(bool grayed) {
    Object::SetGrayed(grayed);
    // Turning gray off also clears it on children that were grayed by themselves.
    for (const auto& c : children_)
        c->SetGrayed(grayed);
}

void Component::Dispose() {
    if (isDisposed()) return;
    // Keeps this component alive to the end of the method. The copy of the list below lets a
    // child's Dispose change children_ during the loop.
    auto keep = shared_from_this();
    const auto children = children_;
    for (const auto& c : children)
        c->Dispose();
    children_.clear();
    for (const auto& c : controllers_)
        c->onChanged.Clear();
    Object::Dispose();
}

}  // namespace Engine::UI
