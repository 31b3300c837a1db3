/*
 * Keeps a list of heroes with their bars and re-sorts it in place every frame, farthest first,
 * then writes that order into the bar layer's child indices. Nothing is sorted or moved until the
 * layer is set.
 */
#include "worldmap/helpers/blood_pos_mgr.h"

#include <algorithm>

#include "core/math/mathf.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void BloodPosMgr::AddBloodUI(Engine::SceneObject* hero, std::shared_ptr<Engine::UI::Component> bar, std::string name) {
    BloodList.push_back({hero, std::move(bar), std::move(name)});
}

void BloodPosMgr::RemoveBloodUI(const std::string& name) {
    const auto found =
        std::find_if(BloodList.begin(), BloodList.end(), [&](const BloodInfo& b) { return b.Name == name; });
    if (found != BloodList.end()) BloodList.erase(found);
}

void BloodPosMgr::Update() {
    if (!UIBloodMain) return;
    // A hero destroyed before its bar was removed sorts last; its bar keeps its place.
    const auto depth = [](const BloodInfo& b) {
        const Engine::SceneObject* hero = b.HeroObject.Get();
        // Minus infinity is below any finite z, so the comparison stays consistent without a hero.
        return hero ? hero->GetTransform()->Position().z : -Engine::Mathf::Infinity;
    };
    // A stable sort keeps bars of equal depth from swapping places between frames.
    std::stable_sort(BloodList.begin(), BloodList.end(),
                     [&](const BloodInfo& a, const BloodInfo& b) { return depth(a) > depth(b); });
    int32_t index = 0;
    for (const BloodInfo& b : BloodList) {
        // Only bars that are children of the layer use up an index: if the second of three is
        // elsewhere, the others get 0 and 1.
        if (!b.BloodUI || b.BloodUI->parent() != UIBloodMain) continue;
        UIBloodMain->SetChildIndex(b.BloodUI, index++);
    }
}

}  // namespace Korvane
