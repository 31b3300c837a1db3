#pragma once
/// Debug lines in the world, drawn by every camera after its transparent objects, without depth
/// test. A line of no duration is drawn in one frame; a longer one until its seconds have passed.
#include <cstddef>

#include "core/math/color.h"
#include "core/math/vector.h"

namespace Engine {

struct DrawConstants;

class DebugDraw {
public:
    static void Line(const Vector3& from, const Vector3& to, const Color& colour = Color(1, 1, 1, 1),
                     float seconds = 0);
    static void Ray(const Vector3& from, const Vector3& direction, const Color& colour = Color(1, 1, 1, 1),
                    float seconds = 0);
    static size_t Count();

    /// Draws the lines with a camera's view into the bound target.
    static void DrawAll(const DrawConstants& view);
    /// Drops the lines whose time is over; called once a frame after every camera.
    static void EndFrame();
    /// Drops every line; their times belong to the player that drew them, which is ending.
    static void Clear();
};

}  // namespace Engine
