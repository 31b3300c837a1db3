#include "input/touch_history.h"

namespace Korvane {

namespace {
// (0, 0) stands for "no point yet", so a touch on the corner pixel keeps re-taking its start.
bool IsZero(const Engine::Vector2& v) { return v.sqrMagnitude() < 1e-10f; }
}  // namespace

bool TouchHistory::AddPoint(const Engine::Vector2& point) {
    if (IsZero(start_)) start_ = point;
    if (IsZero(previous_)) {
        previous_ = current_ = point;
        return true;
    }
    // The step is measured from the point before the latest, not from the latest.
    if ((point - previous_).sqrMagnitude() > _minDistance * _minDistance) {
        previous_ = current_;
        current_ = point;
        return true;
    }
    previous_ = current_ = point;
    return false;
}

Engine::Vector2 TouchHistory::GetDelta(const Engine::Vector2& alongDir) const {
    const Engine::Vector2 step = current_ - previous_;
    if (IsZero(alongDir)) return step;
    const Engine::Vector2 dir = alongDir.normalized();
    return dir * Engine::Vector2::Dot(step, dir);
}

}  // namespace Korvane
