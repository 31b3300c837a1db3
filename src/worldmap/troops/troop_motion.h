#pragma once
/// The small pieces of motion that troops, their followers and stationary troops share: the
/// angle between two headings, a capped turn toward a heading, and the draw of the member that
/// attacks next in a volley.
#include <cstdint>

#include "core/math/quaternion.h"

namespace Korvane::TroopMotion {

/// Degrees between two rotations; 0 when they are all but equal, so that a still heading never
/// divides by a zero angle.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b);

/// `from` turned toward `to` by at most `maxDegrees`; `to` itself once it is within reach.
Engine::Quaternion TurnToward(const Engine::Quaternion& from, const Engine::Quaternion& to, float maxDegrees);

/// A position drawn uniformly from 0 to count - 2: every member but the last one takes part in a
/// volley, except that a group of one always gives its only member. -1 for an empty group.
int32_t DrawVolleyMember(int32_t count);

}  // namespace Korvane::TroopMotion
