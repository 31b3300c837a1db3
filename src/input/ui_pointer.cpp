#include "input/ui_pointer.h"

#include "engine/ui/controls/event_system.h"
#include "engine/ui/stage.h"

namespace Korvane {

bool IsPointerOverUI(int32_t fingerId) {
    // Asking must not make a stage or an event system where the game has none.
    if (Engine::UI::Stage::HasInstance() && Engine::UI::Stage::Instance().IsTouchOnUI(fingerId)) return true;
    const Engine::UI::Controls::EventSystem* events = Engine::UI::Controls::EventSystem::current();
    return events && events->IsPointerOverGameObject(fingerId);
}

}  // namespace Korvane
