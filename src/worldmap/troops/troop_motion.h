#pragma once
/// The small pieces of motion that troops, their followers and stationary troops share: the
/// angle between two headings, a capped turn toward a heading, the draw of the member that
/// attacks next in a volley, and playing a state of a model's animator.
#include <cstdint>

#include "core/math/quaternion.h"

namespace Engine {
class Animator;
}

namespace Korvane::TroopMotion {

/// Degrees between two rotations; 0 when they are all but equal, so that a still heading never
/// divides by a zero angle.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b);

/// `from` turned toward `to` by at most `maxDegrees`; `to` itself once it is within reach.
Engine::Quaternion TurnToward(const Engine::Quaternion& from, const Engine::Quaternion& to, float maxDegrees);

/// A position drawn uniformly from 0 to count - 2: every member but the last one takes part in a
/// volley, except that a group of one always gives its only member. -1 for an empty group.
int32_t DrawVolleyMember(int32_t count);

/// Plays the state on the animator's first layer; false, playing nothing, when the animator has
/// no controller or the controller no such state (content without it stays still).
bool PlayState(Engine::Animator* animator, int32_t stateHash);

}  // namespace Korvane::TroopMotion
