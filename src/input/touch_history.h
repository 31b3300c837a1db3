#pragma once
/// The short position history of one logical touch: where it came down, the accepted point
/// before the latest and the latest. A point is accepted only when it lies more than a minimum
/// step from the point before; a smaller step leaves no movement. Positions are screen pixels.
#include "core/math/vector.h"

namespace Korvane {

class IMapTouchHistory {
public:
    virtual ~IMapTouchHistory() = default;
    /// True when the point counts as a step.
    virtual bool AddPoint(const Engine::Vector2& point) = 0;
    virtual void SetCurPos(const Engine::Vector2& point) = 0;
    /// The last step, or its projection on `alongDir` unless that is zero.
    virtual Engine::Vector2 GetDelta(const Engine::Vector2& alongDir) const = 0;
    virtual void Clear() = 0;
    virtual Engine::Vector2 previous() const = 0;
    virtual Engine::Vector2 current() const = 0;
    virtual Engine::Vector2 startPosition() const = 0;
    virtual bool isMoved() const = 0;
};

class TouchHistory final : public IMapTouchHistory {
public:
    /// `minDistance` in pixels.
    explicit TouchHistory(float minDistance) : _minDistance(minDistance) {}

    bool AddPoint(const Engine::Vector2& point) override;
    void SetCurPos(const Engine::Vector2& point) override { current_ = point; }
    Engine::Vector2 GetDelta(const Engine::Vector2& alongDir) const override;
    void Clear() override { previous_ = current_ = start_ = Engine::Vector2(); }
    Engine::Vector2 previous() const override { return previous_; }
    Engine::Vector2 current() const override { return current_; }
    Engine::Vector2 startPosition() const override { return start_; }
    bool isMoved() const override { return current_ != previous_; }
    float minDistance() const { return _minDistance; }

private:
    Engine::Vector2 previous_;
    Engine::Vector2 current_;
    Engine::Vector2 start_;
    float _minDistance;  // pixels
};

}  // namespace Korvane
