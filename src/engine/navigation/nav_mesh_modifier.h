#pragma once
/// Changes how a navigation surface treats the colliders of its object and of the objects below
/// it: leaves them out of the build, or gives the ground they cover an area of their own (a
/// "Not Walkable" area cuts a hole, as an obstacle does).
#include <cstdint>

#include "engine/navigation/nav_mesh_area.h"
#include "engine/scene/component.h"

namespace Engine {

class NavMeshModifier : public Component {
public:
    bool overrideArea = false;
    /// An area index; used when overrideArea is set.
    int32_t area = NavMeshArea::kWalkable;
    bool ignoreFromBuild = false;
};

}  // namespace Engine
