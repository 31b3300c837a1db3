#pragma once
/// The logical touches as the camera actions see them: none before the touch manager starts.
#include "input/touch_manager.h"

namespace Korvane {

inline const TouchList& CameraTouches() {
    static const TouchList none;
    const TouchList* touches = TouchManager::GetTouches();
    return touches ? *touches : none;
}

}  // namespace Korvane
