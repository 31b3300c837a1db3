/*
 * Ties three UI classes to engine callbacks; they share no state with one another. For the text,
 * Start copies the material, a routine fills in layout values a frame later, and the play flag it
 * sets then lets Update pass the rate on.
 */
#include "presentation/ui/ui_components.h"

#include "engine/device/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/controls/text.h"
#include "engine/ui/stage.h"
#include "engine/ui/text/text_layout.h"

namespace Korvane {

namespace UI {

// Only a screen point arrives here, so the finger is found by comparing positions. Without a stage
// every point is valid.
bool Image::IsRaycastLocationValid(const Engine::Vector2& screenPoint, Engine::Camera*) const {
    if (!Engine::UI::Stage::HasInstance()) return true;
    const auto& stage = Engine::UI::Stage::Instance();
    if (Engine::Input::touchCount() > 0) {
        for (int32_t i = 0; i < Engine::Input::touchCount(); ++i) {
            const Engine::Touch touch = Engine::Input::GetTouch(i);
            // The bound is on the squared distance, so a touch matches within about 0.00001 units;
            // if none matches, the image stays hittable.
            if ((touch.position - screenPoint).sqrMagnitude() < 1e-10f) return !stage.touchTarget(touch.fingerId);
        }
        return true;
    }
    // With no touches, the pointer is looked up under id 0.
    return !stage.touchTarget(0);
}

}  // namespace UI

void SortingLayerModify::Awake() {
    mr = GetSceneObject()->GetComponent<Engine::Renderer>();
    ChangeOrder();
}

void SortingLayerModify::ChangeOrder() {
    if (!mr) return;
    mr->sortingLayerID = Engine::SortingLayer::NameToID(name);
    mr->sortingOrder = layerOrder;
}

void UguiColorText::Start() {
    auto* text = GetSceneObject()->GetComponent<Engine::UI::Controls::Text>();
    if (!text || !mat) return;
    // A copy of its own, so the floats written later leave the assigned material unchanged.
    own_ = std::make_shared<Engine::Material>(*mat);
    text->SetMaterial(own_);
    StartRoutine(init());
}

Engine::Routine UguiColorText::init() {
    co_await Engine::NextFrame();
    // Looked up again, since the text may have gone during the wait.
    auto* text = GetSceneObject()->GetComponent<Engine::UI::Controls::Text>();
    if (!text || !own_) co_return;
    const auto* rect = text->rectTransform();
    if (rect) {
        own_->SetFloat("offset_x", rect->anchoredPosition().x);
        own_->SetFloat("w_x", rect->rect().width);
    }
    const auto& lines = text->layout().lines();
    if (lines.size() > 1) {
        own_->SetFloat("_LineCount", static_cast<float>(lines.size()));
        own_->SetFloat("_Line2YPos", lines[1].y);
    }
    play = true;
}

void UguiColorText::Update() {
    if (play && own_) own_->SetFloat("_KtvRate", ktv);
}

}  // namespace Korvane
