#pragma once
/// The eight directions of troop views and their animations. The numbers appear in the
/// animator state names ("run_3" is run facing Down), so they never change.
#include "core/enum.h"

namespace Korvane {

KORVANE_ENUM(Direction, int32_t, Invalid = 0, Right = 1, RightDown = 2, Down = 3, LeftDown = 4, Left = 5, LeftUp = 6,
             Up = 7, RightUp = 8, All = 9);

}  // namespace Korvane
