/*
 * Turns a list of points into a closed, sampled curve and looks up places on it by length. Build
 * closes the loop, sums the chords and samples each segment through AddSample, which stores the
 * running length beside each sample. PointAt searches those lengths and interpolates between
 * neighbouring samples; it needs a path built with directions.
 */
#include "worldmap/curves/hermite_path.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "worldmap/curves/hermite.h"

namespace Korvane {

using Engine::Vector3;

std::vector<Vector3> HermitePath::ChildPositions(const Engine::Transform* root) {
    std::vector<Vector3> points;
    if (!root) return points;
    for (const Engine::Transform* child : root->Children())
        points.push_back(child->Position());
    return points;
}

void HermitePath::AddSample(const Vector3& point, bool withDirection) {
    if (!_sampleLinePoints.empty()) {
        // The reference is used only before the push_back below, which may reallocate the samples.
        const Vector3& last = _sampleLinePoints.back();
        _hermiteLineLen += Vector3::Distance(last, point);
        if (withDirection) _sampleLineDirections.push_back((point - last).normalized());
    }
    _sampleLinePoints.push_back(point);
    _hermiteLinePerLen.push_back(_hermiteLineLen);
}

void HermitePath::Build(std::vector<Vector3> points, float sampleDeltaLen, Sampling sampling) {
    *this = {};
    if (!points.empty()) points.push_back(points.front());
    _pathPoints = std::move(points);
    for (size_t i = 1; i < _pathPoints.size(); ++i) {
        const float chord = Vector3::Distance(_pathPoints[i - 1], _pathPoints[i]);
        _straightLineLen += chord;
        _straightLinePerLen.push_back(chord);
        _straightLineAddLen.push_back(_straightLineLen);
    }
    const size_t count = _pathPoints.size();
    // The negated comparison also rejects a NaN spacing. The chord lengths are already filled in
    // at this point.
    if (count < 4 || !(sampleDeltaLen > 0)) return;
    const bool walking = sampling == Sampling::FirstStartWithDirections;
    for (size_t i = 1; i < count; ++i) {
        // Neighbours wrap past the repeated point: for A, B, C, A, segment 1 takes C as p0 and
        // segment 3 takes B as p3.
        const Vector3& p0 = _pathPoints[i == 1 ? count - 2 : i - 2];
        const Vector3& p1 = _pathPoints[i - 1];
        const Vector3& p2 = _pathPoints[i];
        const Vector3& p3 = _pathPoints[i == count - 1 ? 1 : i + 1];
        // A chord of 25 at spacing 10 gives 3 steps. The minimum of 1 avoids a division by zero
        // when two points coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(_straightLinePerLen[i - 1] / sampleDeltaLen)));
        // Drawing repeats the shared point at each joint, which adds no length. Walking leaves it
        // out, since a step of no length has no direction.
        if (!walking || i == 1) AddSample(Hermite::GetPoint(p0, p1, p2, p3, 0), walking);
        for (int k = 1; k <= steps; ++k)
            AddSample(Hermite::GetPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)), walking);
    }
    if (walking && !_sampleLineDirections.empty()) {
        // Direction k leads from sample k to k + 1; the last sample's is the first one again.
        _sampleLineDirections.push_back(_sampleLineDirections.front());
    }
}

void HermitePath::PointAt(float length, Vector3& position, Vector3& direction) const {
    // Both outputs keep the caller's values when the path has no length.
    if (_sampleLinePoints.size() < 2 || !(_hermiteLineLen > 0)) return;
    float wrapped = std::fmod(length, _hermiteLineLen);
    // fmod keeps the sign: on a curve of 100, a length of -30 stays -30 and becomes 70 here.
    if (wrapped < 0) wrapped += _hermiteLineLen;
    Engine::Debug::LogError(
        Engine::Format("len=={0}, deltaLen=={1},   _hermiteLineLen=={2}", length, wrapped, _hermiteLineLen));
    // The search skips equal entries: with running lengths 0, 10, 20 and a wrapped length of 10 it
    // finds 20, so k is 1.
    const auto beyond = std::upper_bound(_hermiteLinePerLen.begin(), _hermiteLinePerLen.end(), wrapped);
    const size_t k = beyond == _hermiteLinePerLen.begin() || beyond == _hermiteLinePerLen.end()
                         ? 0
                         : static_cast<size_t>(beyond - _hermiteLinePerLen.begin()) - 1;
    const float inside = wrapped - _hermiteLinePerLen[k];
    Engine::Debug::LogError(Engine::Format("dis=={0}, index=={1}", inside, static_cast<int32_t>(k)));
    const Vector3 from = _sampleLinePoints[k], to = _sampleLinePoints[k + 1];
    const float span = Vector3::Distance(from, to);
    const float along = std::clamp(inside, 0.0f, span);
    position = span > 0 ? from + (to - from) * (along / span) : from;
    const float blend = span > 0 ? along / span : 0;
    direction = Vector3::Lerp(_sampleLineDirections[k], _sampleLineDirections[k + 1], blend);
}

}  // namespace Korvane
