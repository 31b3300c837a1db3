/*
 * Copies the component's sorting settings to renderers, once at Start and again at each Refresh
 * call.
 */
#include "worldmap/helpers/make_sort.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void MakeSort::Refresh() {
    const auto apply = [this](Engine::Renderer* renderer) {
        renderer->sortingOrder = sort;
        renderer->SetSortingLayerName(name);
    };
    if (allChild) {
        for (Engine::Renderer* renderer : GetSceneObject()->GetComponentsInChildren<Engine::Renderer>(true))
            apply(renderer);
    } else if (auto* renderer = GetSceneObject()->GetComponent<Engine::Renderer>()) {
        // An object without a renderer of its own is left alone, with no error.
        apply(renderer);
    }
}

}  // namespace Korvane
