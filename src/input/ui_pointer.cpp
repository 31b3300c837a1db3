#include "input/ui_pointer.h"

#include "engine/ui/stage.h"

namespace Korvane {

bool IsPointerOverUI(int32_t fingerId) {
    // Asking must not make a stage where the game has none.
    return Engine::UI::Stage::HasInstance() && Engine::UI::Stage::Instance().IsTouchOnUI(fingerId);
}

}  // namespace Korvane
