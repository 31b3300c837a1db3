#pragma once
/// Whether a finger (or, for finger 0, the mouse) is over a user-interface object: one of the UI
/// toolkit's, or a control of the engine's own. Every touch and gesture of this folder asks here,
/// so that all of them agree on what counts as UI.
#include <cstdint>

namespace Korvane {

bool IsPointerOverUI(int32_t fingerId);

}  // namespace Korvane
