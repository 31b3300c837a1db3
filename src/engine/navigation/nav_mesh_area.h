#pragma once
/// The navigation areas: every polygon of a surface belongs to one, and queries and agents take a
/// mask of the areas they may walk (bit 1 << area). "Not Walkable" leaves a hole in the surface.
/// A mask holds 16 areas.
#include <cstdint>
#include <string_view>

namespace Engine {

struct NavMeshArea {
    static constexpr int32_t kWalkable = 0;
    static constexpr int32_t kNotWalkable = 1;
    static constexpr int32_t kJump = 2;
    static constexpr int32_t kAreaCount = 16;
    static constexpr int32_t kAllAreas = -1;

    /// The area of that name ("Walkable", "Not Walkable", "Jump"), or -1 for an unknown name.
    static int32_t FromName(std::string_view name) {
        if (name == "Walkable") return kWalkable;
        if (name == "Not Walkable") return kNotWalkable;
        if (name == "Jump") return kJump;
        return -1;
    }
};

}  // namespace Engine
