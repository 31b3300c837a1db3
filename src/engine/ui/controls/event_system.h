#pragma once
/// Turns the frame's input into the controls' events: each finger's press, drag, release and
/// click (the mouse is finger 0), the wheel over the control under the mouse, and the selected
/// control that typed keys go to. It answers whether a pointer is over a control, which is the
/// topmost graphic that takes rays of every drawing canvas, after that graphic's own say
/// (`Graphic::IsRaycastLocationValid`). The first canvas makes one when there is none, on an
/// object kept across scene loads; every frame its Update processes the input.
#include <cstdint>
#include <map>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/pointer_handler.h"

namespace Engine::UI::Controls {

class Graphic;

class EventSystem : public Engine::Component {
public:
    ~EventSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The enabled event system, or none.
    static EventSystem* current();
    /// The current one, made on a scene object of its own when there is none.
    static EventSystem* Ensure();

    /// Pixels a pointer moves before a press becomes a drag.
    float dragThreshold = 10;

    /// Whether the pointer (a finger, or the mouse for 0 and -1) is over a control now.
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;
    /// The topmost graphic under a screen point (pixels from the bottom left), or none.
    static Graphic* Raycast(const Vector2& screenPoint);

    SceneObject* currentSelectedGameObject() const;
    /// Selects an object (none for nothing); the selectables on the old and new ones are told.
    void SetSelectedGameObject(SceneObject* object);

    /// One frame of input; Update calls it.
    void Process();

private:
    struct Pointer {
        Ref<Engine::Component> press;
        Ref<Engine::Component> drag;
        Vector2 pressPosition;
        Vector2 position;
        bool dragging = false;
    };
    void Began(int32_t id, const Vector2& at);
    void Moved(int32_t id, const Vector2& at);
    void Ended(int32_t id, const Vector2& at, bool canceled);
    void Scroll();

    std::map<int32_t, Pointer> pointers_;
    Ref<SceneObject> selected_;
};

}  // namespace Engine::UI::Controls
