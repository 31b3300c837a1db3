#pragma once
/// A UI component: an object with ordered children and controllers. Children draw in order, the
/// last on top, and are hit in reverse. A component built from a package calls OnConstructed once
/// its children and controllers are in place, so that a class made for one package item can take
/// its members by position. `peerTable` is a slot for the table a script attaches.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controller.h"
#include "engine/ui/object.h"

namespace Engine::UI {

class Component : public Object {
public:
    /// Children outside the component's rectangle are cut off.
    bool clipChildren = false;
    /// Whether the component's own empty area takes touches.
    bool opaque = false;
    /// The script's table of this instance.
    Script::Value peerTable;

    std::shared_ptr<Object> AddChild(const std::shared_ptr<Object>& child);
    /// Adds (or moves) a child to an index; throws ArgumentError outside 0 to numChildren.
    std::shared_ptr<Object> AddChildAt(const std::shared_ptr<Object>& child, int32_t index);
    std::shared_ptr<Object> RemoveChild(const std::shared_ptr<Object>& child, bool dispose = false);
    std::shared_ptr<Object> RemoveChildAt(int32_t index, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    /// Throws ArgumentError for an index outside the children.
    std::shared_ptr<Object> GetChildAt(int32_t index) const;
    /// The first child of that name, or none.
    std::shared_ptr<Object> GetChild(const std::string& name) const;
    int32_t GetChildIndex(const std::shared_ptr<Object>& child) const;
    void SetChildIndex(const std::shared_ptr<Object>& child, int32_t index);
    int32_t numChildren() const { return static_cast<int32_t>(children_.size()); }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }

    std::shared_ptr<Controller> AddController(const std::string& name);
    std::shared_ptr<Controller> GetController(const std::string& name) const;
    std::shared_ptr<Controller> GetControllerAt(int32_t index) const;
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }

    /// Shows a child only while a controller is on one of the pages.
    void ShowOnPages(const std::shared_ptr<Object>& child, const std::string& controller,
                     std::vector<std::string> pages);

    void Setup(const Json& description) override;
    bool HitTestLocal(const Vector2& local) const override;
    std::shared_ptr<Object> HitTest(const Vector2& parentPoint) override;
    void SetGrayed(bool grayed) override;
    void Dispose() override;

    /// Runs when a package has built the component, children and controllers in place.
    virtual void OnConstructed() {}
    /// Reads the item's own settings (a button's mode, a bar's range) before OnConstructed.
    virtual void SetupItem(const Json& /*item*/) {}

protected:
    /// Called after a child joins or leaves.
    virtual void OnChildrenChanged() {}

private:
    friend class Controller;
    struct PageGear {
        std::weak_ptr<Object> child;
        std::string controller;
        std::vector<std::string> pages;
    };
    void ApplyController(const Controller& controller);

    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::vector<PageGear> gears_;
};

}  // namespace Engine::UI
