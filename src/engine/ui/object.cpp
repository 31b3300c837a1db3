/*
 * Holds the state each UI object has: place, size, transform, visibility, relations to other
 * objects, events and a cached look. Setters store a value and bump one global change counter, and
 * those that affect drawing also mark the look for rebuilding. An object reaches upwards through
 * parent_ or, when it is content shown by another object, through host_; placement, event bubbling
 * and the stage test all climb this way. An object must be owned by a shared_ptr, since disposal,
 * hit tests, dispatch and relations take pointers to it from itself.
 */
#include "engine/ui/object.h"

#include <algorithm>

#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component.h"
#include "engine/ui/root.h"
#include "engine/ui/stage.h"

namespace Engine::UI {

namespace {

// One counter serves all objects: two equal readings of ChangeCount mean that no Changed call came
// between them.
uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

constexpr int32_t kUILayer = 5;

}  // namespace

uint64_t Object::ChangeCount() { return Changes(); }
void Object::Changed() { ++Changes(); }

Object::Object() : id("n" + std::to_string(NextId())) {
    // Without a current player the object has no scene object, so every use of scene_ checks for
    // one first.
    if (Player* player = Player::TryCurrent()) {
        SceneObject* object = SceneObject::Create("UIObject", player->GetWorld().PersistentScene());
        object->SetLayer(kUILayer);
        scene_ = Ref<SceneObject>(object);
    }
}

Object::~Object() {
    // Covers an object released without Dispose. Dispose empties scene_, so the scene object is
    // not destroyed a second time here.
    if (scene_) DestroyImmediate(scene_.Get());
}

SceneObject* Object::sceneObject() const { return scene_ ? scene_.Get() : nullptr; }

void Object::SetXY(float x, float y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    // UI y grows downwards and scene y upwards, so (10, 20) becomes (10, -20, 0).
    if (scene_) scene_->GetTransform()->SetLocalPosition(Vector3(x, -y, 0));
    Changed();
    onPositionChanged.Invoke();
}

// Negative sizes become 0 before the comparison, so setting -5 on a width of 0 counts as no
// change. The object adapts itself first, then its dependents follow, and listeners of
// onSizeChanged run last, when the sizes have settled.
void Object::SetSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == width_ && height == height_) return;
    const float dw = width - width_, dh = height - height_;
    width_ = width;
    height_ = height;
    InvalidateLook();
    OnSizeChanged();
    // A copy is walked because following a target resizes the dependents, and code run by that may
    // add relations and so change dependents_.
    const auto dependents = dependents_;
    for (const auto& weak : dependents) {
        if (auto dependent = weak.lock()) dependent->FollowTarget(*this, dw, dh);
    }
    std::erase_if(dependents_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    onSizeChanged.Invoke();
}

void Object::SetPivot(float x, float y) {
    pivotX_ = x;
    pivotY_ = y;
    Changed();
}

void Object::SetScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    Changed();
}

void Object::SetRotation(float degrees) {
    rotation_ = degrees;
    Changed();
}

void Object::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    Changed();
}

void Object::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Changed();
}

void Object::SetGrayed(bool grayed) {
    grayed_ = grayed;
    Changed();
}

// Looks at this object alone; a hidden ancestor does not make it false. A missing scene object
// counts as active.
bool Object::Shown() const { return visible_ && !disposed_ && (!scene_ || scene_->ActiveSelf()); }

// Climbs to the topmost object and compares it with the root. An object whose chain ends anywhere
// else is not on stage, and nothing is while there is no root.
bool Object::onStage() const {
    const Object* top = this;
    for (;;) {
        std::shared_ptr<Object> up = top->parent_.lock();
        if (!up) up = top->host_.lock();
        if (!up) break;
        top = up.get();
    }
    const auto root = Root::TryInstance();
    return root && top == static_cast<const Object*>(root.get());
}

void Object::RemoveFromParent() {
    if (auto p = parent_.lock()) p->RemoveChild(shared_from_this());
}

void Object::AttachSceneObject(const Object* parent) {
    if (!scene_) return;
    Transform* transform = scene_->GetTransform();
    transform->SetParent(parent && parent->scene_ ? parent->scene_->GetTransform() : nullptr, false);
    // Reapplied after the change of parent, so the scene position agrees with x_ and y_ under the
    // new one.
    transform->SetLocalPosition(Vector3(x_, -y_, 0));
}

// The factors act from right to left: the pivot moves to the origin, then scale, rotation, and the
// move into place. At (10, 20) with size 100 by 50, pivot 0.5, 0.5 and scale 2, the corner (0, 0)
// goes to (-50, -25), then (-100, -50), and ends at (-40, -5).
Affine Object::LocalPlacement() const {
    const float px = pivotX_ * width_, py = pivotY_ * height_;
    Affine placement = Affine::Translate(x_ + px, y_ + py);
    if (rotation_ != 0) placement = placement * Affine::Rotate(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) placement = placement * Affine::Scale(scaleX_, scaleY_);
    return placement * Affine::Translate(-px, -py);
}

Affine Object::GlobalPlacement() const {
    Affine placement = LocalPlacement();
    for (const Object* at = this;;) {
        std::shared_ptr<Object> up = at->parent_.lock();
        if (!up) up = at->host_.lock();
        if (!up) return placement;
        // Each ancestor is multiplied on the left, since its placement applies after those below
        // it. The result maps local points into the space around the topmost object.
        placement = up->LocalPlacement() * placement;
        at = up.get();
    }
}

// The right and bottom edges are outside: in a width of 100, 99.9 hits and 100 does not, so two
// objects side by side do not both claim the shared edge.
bool Object::HitTestLocal(const Vector2& local) const {
    return local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
}

std::shared_ptr<Object> Object::HitTest(const Vector2& parentPoint) {
    if (!Shown() || !touchable_) return nullptr;
    return HitTestLocal(LocalPlacement().Inverse().Apply(parentPoint)) ? shared_from_this() : nullptr;
}

void Object::MakeFullScreen() {
    const auto root = Root::Instance();
    SetSize(root->width(), root->height());
    // A relation passes on only later changes in size, which is why the present size is set first.
    AddRelation(root, RelationType::Size);
}

// Places the object once, without following later changes in size. Halves round down, so 50 within
// 101 goes to 25.
void Object::Center() {
    std::shared_ptr<Object> within = parent_.lock();
    if (!within) within = Root::Instance();
    SetXY(std::floor((within->width() - width_) / 2), std::floor((within->height() - height_) / 2));
}

void Object::AddRelation(const std::shared_ptr<Object>& target, RelationType type) {
    if (!target || target.get() == this) return;
    // Checked before the new relation is stored. The target lists each dependent once however many
    // relations link them, because FollowTarget handles all of them in one call and a second entry
    // would apply the change twice.
    const bool known =
        std::any_of(relations_.begin(), relations_.end(), [&](const Relation& r) { return r.target.lock() == target; });
    relations_.push_back({target, type});
    if (!known) target->dependents_.push_back(weak_from_this());
}

void Object::RemoveRelation(const std::shared_ptr<Object>& target, RelationType type) {
    std::erase_if(relations_, [&](const Relation& r) { return r.target.lock() == target && r.type == type; });
}

// Sums the effect of every relation to this target, then applies it once. If the target grows from
// 200 to 260 wide, Width adds 60 to the width, CenterCenter moves x by 30 and RightRight by 60.
void Object::FollowTarget(const Object& target, float dw, float dh) {
    float w = width_, h = height_, x = x_, y = y_;
    for (const Relation& r : relations_) {
        if (r.target.lock().get() != &target) continue;
        switch (r.type) {
            case RelationType::Width:
                w += dw;
                break;
            case RelationType::Height:
                h += dh;
                break;
            case RelationType::Size:
                w += dw, h += dh;
                break;
            case RelationType::CenterCenter:
                x += dw / 2;
                break;
            case RelationType::RightRight:
                x += dw;
                break;
            case RelationType::MiddleMiddle:
                y += dh / 2;
                break;
            case RelationType::BottomBottom:
                y += dh;
                break;
        }
    }
    // Position goes first, so that the dependents and listeners SetSize reaches already see the
    // new place.
    SetXY(x, y);
    SetSize(w, h);
}

void Object::Dispose() {
    if (disposed_) return;
    // Set before anything else, so a Dispose call made during this one returns at once.
    disposed_ = true;
    // The parent may hold the last reference, and leaving it would then destroy the object in the
    // middle of this method.
    auto keep = shared_from_this();
    RemoveFromParent();
    relations_.clear();
    dependents_.clear();
    // Listeners may hold pointers back to this object, so clearing them breaks such cycles as well
    // as ending the calls.
    for (Event<EventPtr>* e : {&onClick, &onTouchBegin, &onTouchMove, &onTouchEnd, &onRollOver, &onRollOut,
                               &onMouseWheel, &onKeyDown, &onFocusIn, &onFocusOut})
        e->Clear();
    onSizeChanged.Clear();
    onPositionChanged.Clear();
    if (scene_) DestroyImmediate(scene_.Get());
    scene_ = Ref<SceneObject>();
    Changed();
}

Event<EventPtr>& Object::EventOf(EventType type) {
    switch (type) {
        case EventType::TouchBegin:
            return onTouchBegin;
        case EventType::TouchMove:
            return onTouchMove;
        case EventType::TouchEnd:
            return onTouchEnd;
        case EventType::RollOver:
            return onRollOver;
        case EventType::RollOut:
            return onRollOut;
        case EventType::MouseWheel:
            return onMouseWheel;
        case EventType::KeyDown:
            return onKeyDown;
        case EventType::FocusIn:
            return onFocusIn;
        case EventType::FocusOut:
            return onFocusOut;
        // Click, and any type without a case above, goes to onClick.
        default:
            return onClick;
    }
}

void Object::Dispatch(const EventPtr& context, bool bubble) {
    // The strong pointer keeps the current object alive even if a listener disposes it. A stop is
    // noticed before the next object is reached, not within the present one.
    for (std::shared_ptr<Object> at = shared_from_this(); at && !context->Stopped();) {
        context->sender = at;
        at->EventOf(context->type).Invoke(context);
        if (!bubble) break;
        // The way up is read after the listeners have run, so if they take the object out of its
        // parent, the event climbs no further there.
        std::shared_ptr<Object> up = at->parent_.lock();
        at = up ? up : at->host_.lock();
    }
}

// The look is built only when asked for, so many invalidations between two draws cost one rebuild.
// The flag is cleared after BuildLook, which means an InvalidateLook made inside BuildLook has no
// lasting effect. The reference shows later rebuilds too, as look_ is reused.
const Geometry& Object::Look() {
    if (lookDirty_) {
        look_.clear();
        BuildLook(look_);
        lookDirty_ = false;
    }
    return look_;
}

void Object::InvalidateLook() {
    lookDirty_ = true;
    Changed();
}

void Object::Setup(const Json& d) {
    if (d.Contains("name")) name = d["name"].AsString();
    if (d.Contains("id")) id = d["id"].AsString();
    // Present values serve as the defaults here and below, so a key that is absent changes
    // nothing.
    SetXY(static_cast<float>(d["x"].AsDouble(x_)), static_cast<float>(d["y"].AsDouble(y_)));
    SetSize(static_cast<float>(d["width"].AsDouble(width_)), static_cast<float>(d["height"].AsDouble(height_)));
    // A pivot or scale counts only as a pair; any other length is ignored.
    if (d["pivot"].Size() == 2)
        SetPivot(static_cast<float>(d["pivot"][size_t{0}].AsDouble()),
                 static_cast<float>(d["pivot"][size_t{1}].AsDouble()));
    if (d["scale"].Size() == 2)
        SetScale(static_cast<float>(d["scale"][size_t{0}].AsDouble(1)),
                 static_cast<float>(d["scale"][size_t{1}].AsDouble(1)));
    SetRotation(static_cast<float>(d["rotation"].AsDouble(rotation_)));
    SetAlpha(static_cast<float>(d["alpha"].AsDouble(alpha_)));
    SetVisible(d["visible"].AsBool(visible_));
    SetTouchable(d["touchable"].AsBool(touchable_));
    SetGrayed(d["grayed"].AsBool(grayed_));
}

// Reads six hex digits as red, green, blue, or eight with alpha in front, after a '#'. "#80ff0000"
// gives the value 0x80ff0000, hence red 255 and alpha 128, while six digits get alpha 255. One bad
// character returns the fallback whole, never a partly read colour.
Color32 ParseColour(const std::string& text, Color32 fallback) {
    if (text.size() != 7 && text.size() != 9) return fallback;
    if (text[0] != '#') return fallback;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return fallback;
        // At most eight digits get here, so the value just fits in 32 bits.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    const auto byte = [&](int shift) { return static_cast<uint8_t>((value >> shift) & 0xff); };
    return text.size() == 7 ? Color32(byte(16), byte(8), byte(0), 255) : Color32(byte(16), byte(8), byte(0), byte(24));
}

}  // namespace Engine::UI
