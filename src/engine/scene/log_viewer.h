#pragma once
/// The in-game log viewer ("Reporter" in a scene): shown by drawing circles on the screen with a
/// finger, as many as `numOfCircleToShow` asks, so a player does not open it by chance.
#include <cstdint>

#include "engine/scene/component.h"

namespace Engine {

class LogViewer : public Component {
public:
    int32_t numOfCircleToShow = 1;
};

}  // namespace Engine
