#pragma once
/// Orders the health bars of a battle by depth: each frame the bars of heroes further away (greater
/// world z) move before the others among the children of the bar layer, so that nearer bars are
/// drawn over them.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/component.h"

namespace Korvane {

class BloodPosMgr : public Engine::Component {
public:
    struct BloodInfo {
        Engine::Ref<Engine::SceneObject> HeroObject;
        std::shared_ptr<Engine::UI::Object> BloodUI;
        std::string Name;
    };

    std::shared_ptr<Engine::UI::Component> UIBloodMain;
    std::vector<BloodInfo> BloodList;

    void SetBloodMainUI(std::shared_ptr<Engine::UI::Component> main) { UIBloodMain = std::move(main); }
    void AddBloodUI(Engine::SceneObject* hero, std::shared_ptr<Engine::UI::Component> bar, std::string name);
    /// Removes the first bar of that name; nothing when there is none.
    void RemoveBloodUI(const std::string& name);

    void Update() override;
};

}  // namespace Korvane
