#pragma once
/// The base of every UI object: a node of the display tree with its placement (position, size,
/// pivot, scale, rotation), look switches (alpha, visible, grayed), touchability, events and a
/// scene object of its own. The scene object lives in the persistent scene, parented as the tree
/// is, and deactivating it hides the object. Positions are in the parent's units, origin top left,
/// y down; the pivot (fractions of the size) is the centre of scaling and rotation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/handle.h"
#include "core/json.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_context.h"
#include "engine/ui/hit_test.h"
#include "script/value.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Component;
class PackageItem;

/// How an object follows another's size: its own size, or its place by the other's edges.
KORVANE_ENUM(RelationType, int32_t, Width = 0, Height = 1, Size = 2, CenterCenter = 3, RightRight = 4, MiddleMiddle = 5,
             BottomBottom = 6);

class Object : public std::enable_shared_from_this<Object>, public HitTestTarget {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    std::string name;
    /// Unique within the process unless a package sets it.
    std::string id;
    /// Free for the game.
    Script::Value data;

    float x() const { return x_; }
    float y() const { return y_; }
    void SetX(float x) { SetXY(x, y_); }
    void SetY(float y) { SetXY(x_, y); }
    void SetXY(float x, float y);
    float width() const { return width_; }
    float height() const { return height_; }
    void SetWidth(float w) { SetSize(w, height_); }
    void SetHeight(float h) { SetSize(width_, h); }
    void SetSize(float width, float height);
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void SetPivot(float x, float y);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScale(float x, float y);
    /// Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    void SetRotation(float degrees);
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool visible() const { return visible_; }
    void SetVisible(bool visible);
    bool touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    bool grayed() const { return grayed_; }
    virtual void SetGrayed(bool grayed);

    /// Visible itself and its scene object active.
    bool Shown() const;
    /// Under the stage's root.
    bool onStage() const;

    /// The object's text and icon, where it has them (a button's title, a loader's url...).
    virtual std::string text() const { return {}; }
    virtual void SetText(const std::string& /*text*/) {}
    virtual std::string icon() const { return {}; }
    virtual void SetIcon(const std::string& /*url*/) {}

    std::shared_ptr<Component> parent() const { return parent_.lock(); }
    void RemoveFromParent();
    /// The scene object that carries this object; none once disposed or without a player.
    SceneObject* sceneObject() const;

    /// From this object's space into its parent's.
    Affine LocalPlacement() const;
    /// From this object's space into stage pixels.
    Affine GlobalPlacement() const;
    Vector2 LocalToGlobal(const Vector2& point) const { return GlobalPlacement().Apply(point); }
    Vector2 GlobalToLocal(const Vector2& point) const { return GlobalPlacement().Inverse().Apply(point); }

    bool HitTestLocal(const Vector2& local) const override;
    /// The deepest touchable object under a point of the parent's space, or none.
    virtual std::shared_ptr<Object> HitTest(const Vector2& parentPoint);

    /// Takes the size of the root and keeps it.
    void MakeFullScreen();
    /// Puts the object in the middle of its parent (of the root when it has none).
    void Center();
    void AddRelation(const std::shared_ptr<Object>& target, RelationType type);
    void RemoveRelation(const std::shared_ptr<Object>& target, RelationType type);

    /// Leaves the parent, disposes the children and destroys the scene object; idempotent.
    virtual void Dispose();
    bool isDisposed() const { return disposed_; }

    Event<EventPtr> onClick, onTouchBegin, onTouchMove, onTouchEnd, onRollOver, onRollOut, onMouseWheel, onKeyDown,
        onFocusIn, onFocusOut;
    Event<> onSizeChanged, onPositionChanged;
    Event<EventPtr>& EventOf(EventType type);
    /// Raises the event here and, when bubbling, on every ancestor until a listener stops it.
    void Dispatch(const EventPtr& context, bool bubble);

    /// What the object draws in its own space, rebuilt only after its look changed.
    const Geometry& Look();
    /// Content shown inside this object without being a child of it (a loader's component).
    virtual std::shared_ptr<Object> hostedContent() const { return nullptr; }
    /// The package item it was built from, if any.
    const std::shared_ptr<PackageItem>& packageItem() const { return item_; }

    /// Reads the settings of a package's child description (position, size, look switches...).
    virtual void Setup(const Json& description);

    /// Changes of any object's look or placement, counted for the whole process; the stage
    /// redraws only when it moved.
    static uint64_t ChangeCount();

protected:
    /// Builds the look into `geometry`, in the object's own space.
    virtual void BuildLook(Geometry& /*geometry*/) {}
    void InvalidateLook();
    static void Changed();
    virtual void OnSizeChanged() {}
    /// Called when the object joins or leaves a parent, to reparent its scene object.
    void AttachSceneObject(const Object* parent);

private:
    friend class Component;
    friend class Loader;
    friend class UIPackage;

    struct Relation {
        std::weak_ptr<Object> target;
        RelationType type;
    };
    void FollowTarget(const Object& target, float dw, float dh);

    std::weak_ptr<Component> parent_;
    std::weak_ptr<Object> host_;  // the loader that shows this object, when it has no parent
    std::shared_ptr<PackageItem> item_;
    Ref<SceneObject> scene_;
    std::vector<Relation> relations_;
    std::vector<std::weak_ptr<Object>> dependents_;
    Geometry look_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool grayed_ = false;
    bool lookDirty_ = true;
    bool disposed_ = false;
};

/// Reads a colour written "#rrggbb" or "#aarrggbb"; `fallback` for anything else.
Color32 ParseColour(const std::string& text, Color32 fallback);

}  // namespace Engine::UI
