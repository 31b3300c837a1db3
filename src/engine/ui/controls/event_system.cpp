/*
 * Each frame Process feeds every touch through Began, Moved or Ended and then handles the wheel.
 * Began finds the controls that will receive the press and the drag and stores them per finger in
 * pointers_, so later events go to those controls even when the finger has left them. They are
 * kept as handles and checked again before callbacks, because a callback may disable or destroy a
 * control. One instance at a time is current, and Update does nothing on the others.
 */
#include "engine/ui/controls/event_system.h"

#include <algorithm>

#include "engine/device/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/graphic.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::UI::Controls {

namespace {

// Returns a reference so that OnEnable, OnDisable and the destructor can assign the shared pointer
// through it.
EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

enum class Want { Press, Drag, Scroll };

/// The nearest active control at or above the object that takes the kind of event.
Engine::Component* HandlerFor(SceneObject* object, Want want) {
    // The hit graphic is often a child of the control, such as the label of a button, so the
    // search climbs the parents.
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (Engine::Component* c : t->GetSceneObject()->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c);
            // A disabled handler does not swallow the event; the search goes on to the other
            // components and then to the parents.
            if (!handler || !c->IsActiveAndEnabled()) continue;
            const bool takes = want == Want::Press  ? handler->TakesPress()
                               : want == Want::Drag ? handler->TakesDrag()
                                                    : handler->TakesScroll();
            if (takes) return c;
        }
    }
    return nullptr;
}

// Gives null for a control that was destroyed or disabled since its handle was stored.
PointerHandler* Live(const Ref<Engine::Component>& ref) {
    Engine::Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Lets a release over a child of the pressed control count as a release on the control itself.
bool IsAtOrBelow(SceneObject* object, const Engine::Component* ancestor) {
    if (!ancestor) return false;
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetSceneObject() == ancestor->GetSceneObject()) return true;
    return false;
}

SceneObject* ObjectAt(const Vector2& at) {
    Graphic* hit = EventSystem::Raycast(at);
    return hit ? hit->GetSceneObject() : nullptr;
}

}  // namespace

EventSystem::~EventSystem() {
    if (Current() == this) Current() = nullptr;
}

void EventSystem::OnEnable() {
    // The first one enabled wins. One that finds the place taken stays idle, and can take over
    // only when its OnEnable runs again after the current one has gone.
    if (!Current()) Current() = this;
}

void EventSystem::OnDisable() {
    if (Current() == this) Current() = nullptr;
    // Gestures in progress are dropped without a release or end-of-drag event.
    pointers_.clear();
}

EventSystem* EventSystem::current() { return Current(); }

EventSystem* EventSystem::Ensure() {
    if (Current()) return Current();
    SceneObject* object = SceneObject::Create("EventSystem");
    DontDestroyOnLoad(object);  // canvases of later scenes use it too
    return object->AddComponent<EventSystem>();
}

void EventSystem::Update() {
    if (Current() == this) Process();
}

Graphic* EventSystem::Raycast(const Vector2& screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::Drawing();
    // Walked from the back so that the canvas drawn last, which lies on top, is asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // -1 stands for the main pointer and matches finger 0. Touches are tried before the mouse,
        // so a matching finger decides the answer.
        if (t.fingerId == pointerId || (pointerId == -1 && t.fingerId == 0)) return Raycast(t.position) != nullptr;
    }
    if ((pointerId == -1 || pointerId == 0) && Input::mousePresent()) {
        const Vector3 mouse = Input::mousePosition();
        return Raycast(Vector2(mouse.x, mouse.y)) != nullptr;
    }
    return false;
}

SceneObject* EventSystem::currentSelectedGameObject() const { return selected_.Get(); }

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so an OnDeselect or OnSelect that asks for the selection
    // already gets the new object.
    selected_ = object;
    if (old) {
        for (Selectable* s : old->GetComponents<Selectable>())
            s->OnDeselect();
    }
    if (object) {
        for (Selectable* s : object->GetComponents<Selectable>())
            s->OnSelect();
    }
}

void EventSystem::Began(int32_t id, const Vector2& at) {
    SceneObject* hit = ObjectAt(at);
    Pointer& p = pointers_[id];
    // Finger ids are reused, so anything left from an earlier press under this id is wiped.
    p = Pointer{};
    p.press = HandlerFor(hit, Want::Press);
    // Looked up separately from the press: on a button inside a scrolling list, the button can
    // take the press and the list the drag.
    p.drag = HandlerFor(hit, Want::Drag);
    p.pressPosition = p.position = at;
    // A press on nothing that can be selected leaves nothing selected.
    if (!p.press || !dynamic_cast<Selectable*>(p.press.Get())) SetSelectedGameObject(nullptr);
    // Checked through Live even though it was just found, since the deselection above runs
    // callbacks that may disable it.
    if (PointerHandler* h = Live(p.press)) h->OnPointerDown({id, at, at, {}, {}});
}

void EventSystem::Moved(int32_t id, const Vector2& at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    // The delta needs the previous position, so the event is built before p.position is
    // overwritten.
    const PointerEvent e{id, at, p.pressPosition, at - p.position, {}};
    p.position = at;
    PointerHandler* drag = Live(p.drag);
    if (!drag) return;
    if (!p.dragging) {
        // Measured from where the press began, so slow movement adds up. With a threshold of 10
        // and steps of 4 pixels in one direction, the drag begins on the third step, at 12, and
        // its first event carries a delta of 4.
        if ((at - p.pressPosition).magnitude() < dragThreshold) return;
        p.dragging = true;
        // A drag taken by another control than the one pressed ends the press: no click.
        if (p.press.Get() != p.drag.Get()) {
            if (PointerHandler* press = Live(p.press)) press->OnPointerUp(e);
            p.press = nullptr;
        }
        drag->OnBeginDrag(e);
    }
    // OnBeginDrag may have disabled or destroyed the control, hence the second check.
    if (PointerHandler* still = Live(p.drag)) still->OnDrag(e);
}

void EventSystem::Ended(int32_t id, const Vector2& at, bool canceled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is copied and erased before any callback runs, so the handlers find this pointer
    // already gone from the map.
    const Pointer p = it->second;
    pointers_.erase(it);
    const PointerEvent e{id, at, p.pressPosition, at - p.position, {}};
    if (PointerHandler* press = Live(p.press)) {
        press->OnPointerUp(e);
        // A click needs the release to land on the pressed control or below it. The order is
        // release, click, then end of drag; a canceled touch still gets the first and the last.
        if (!canceled && IsAtOrBelow(ObjectAt(at), p.press.Get())) {
            if (PointerHandler* still = Live(p.press)) still->OnPointerClick(e);
        }
    }
    if (p.dragging) {
        if (PointerHandler* drag = Live(p.drag)) drag->OnEndDrag(e);
    }
}

void EventSystem::Scroll() {
    if (!Input::mousePresent()) return;
    const Vector2 delta = Input::mouseScrollDelta();
    if (delta.x == 0 && delta.y == 0) return;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 at(mouse.x, mouse.y);
    // The wheel has no captured target; its control is looked up on every scroll. The cast below
    // cannot give null, because HandlerFor returns only components that passed the same cast.
    if (Engine::Component* c = HandlerFor(ObjectAt(at), Want::Scroll))
        dynamic_cast<PointerHandler*>(c)->OnScroll({0, at, at, {}, delta});
}

void EventSystem::Process() {
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                Began(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            // A resting finger also goes through Moved, so a drag in progress gets an OnDrag each
            // frame, with no delta if the position is unchanged.
            case TouchPhase::Stationary:
                Moved(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Ended(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    Scroll();
}

}  // namespace Engine::UI::Controls
