#include "worldmap/troops/troop_motion.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/math/mathf.h"
#include "engine/animation/animator.h"

namespace Korvane::TroopMotion {

namespace {

constexpr float kSameHeading = 1.0f - 1e-6f;  // a dot product above this is no turn at all

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    const float dot = Engine::Quaternion::Dot(a, b);
    if (dot > kSameHeading) return 0;
    return 2.0f * std::acos(std::min(std::fabs(dot), 1.0f)) * 57.29578f;
}

Engine::Quaternion TurnToward(const Engine::Quaternion& from, const Engine::Quaternion& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // "Within reach" includes a zero step at a zero angle, which would otherwise be 0 / 0.
    if (angle <= maxDegrees) return to;
    return Engine::Quaternion::Slerp(from, to, maxDegrees / angle);
}

int32_t DrawVolleyMember(int32_t count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    std::uniform_int_distribution<int32_t> draw(0, count - 2);
    return draw(Generator());
}

bool PlayState(Engine::Animator* animator, int32_t stateHash) {
    if (!animator || animator->layerCount() == 0 || !animator->HasState(0, stateHash)) return false;
    animator->Play(stateHash, 0);
    return true;
}

}  // namespace Korvane::TroopMotion
