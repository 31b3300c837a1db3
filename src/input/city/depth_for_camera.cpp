/*
 * Gathers an object's renderers and canvases and writes each one's sorting order as the shared
 * depth plus that part's offsets. Collecting has to come before applying, on waking as after a
 * change of children, because it records the offsets that the sum reads.
 */
#include "input/city/depth_for_camera.h"

#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/rect_transform.h"

namespace Korvane::City {

using Engine::UI::Controls::Canvas;
using Engine::UI::Controls::RectTransform;

namespace {

/// The part's offset, made from its authored order the first time a collection meets it.
void KeepOffset(Engine::Component& part, int32_t authored) {
    Engine::SceneObject* object = part.GetSceneObject();
    // Without this test a later collection would take an order that already includes the depth for
    // the authored one.
    if (object->GetComponent<DepthOffset>()) return;
    object->AddComponent<DepthOffset>()->Offset = authored;
}

/// The depth plus the part's offsets.
int32_t OrderOf(const Engine::Component& part, int32_t depth) {
    const Engine::SceneObject* object = part.GetSceneObject();
    // A depth of 100 with offsets 3 and 10 gives 113, and a depth of 200 then gives 213, since the
    // part's current order is not read.
    int32_t order = depth;
    if (const auto* offset = object->GetComponent<DepthOffset>()) order += offset->Offset;
    if (const auto* separate = object->GetComponent<SeparateDepth>()) order += separate->Offset;
    return order;
}

}  // namespace

void DepthForCamera::OnTransformChildrenChanged() {
    CollectRenderers();
    UpdateSortingOrder();
}

void DepthForCamera::SetDepth(int32_t value) {
    depth = value;
    UpdateSortingOrder();
}

std::string DepthForCamera::Layer() const { return Engine::SortingLayer::IDToName(LayerId); }

void DepthForCamera::SetLayer(const std::string& name) {
    LayerId = Engine::SortingLayer::NameToID(name);
    UpdateSortingOrder();
}

void DepthForCamera::CollectRenderers() {
    Engine::SceneObject* object = GetSceneObject();
    renderers.clear();
    for (Engine::Renderer* r : object->GetComponentsInChildren<Engine::Renderer>(true)) {
        KeepOffset(*r, r->sortingOrder);
        renderers.emplace_back(r);
    }
    RectTransform* node = object->GetComponentInChildren<RectTransform>(true);
    if (!node) return;
    Canvas* main = node->GetSceneObject()->GetComponent<Canvas>();
    if (!main) {
        main = node->GetSceneObject()->AddComponent<Canvas>();
        // UpdateSortingOrder passes over canvases that do not override sorting, so the new one has
        // to.
        main->overrideSorting = true;
    }
    std::vector<Engine::Ref<Canvas>> found{Engine::Ref<Canvas>(main)};
    for (Canvas* c : object->GetComponentsInChildren<Canvas>(true)) {
        // Canvas offsets count from the main canvas: orders 5 and 8 become 0 and 3, so the main
        // one lands on the depth itself, before any SeparateDepth.
        KeepOffset(*c, c->sortingOrder - main->sortingOrder);
        found.emplace_back(c);
    }
    canvases = std::move(found);
}

void DepthForCamera::UpdateSortingOrder() {
    for (const auto& r : renderers) {
        if (!r) continue;
        r->sortingLayerID = LayerId;
        r->sortingOrder = OrderOf(*r, depth);
    }
    for (const auto& c : canvases) {
        if (!c || !c->overrideSorting) continue;
        c->sortingLayerID = LayerId;
        c->sortingOrder = OrderOf(*c, depth);
    }
}

}  // namespace Korvane::City
