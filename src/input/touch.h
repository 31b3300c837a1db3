#pragma once
/// A logical touch: one finger from the frame it comes down to the frame it is released, with its
/// state, an alive mark for the frame bookkeeping, whether it came down over a user-interface
/// object, and its position history. Positions are screen pixels from the bottom-left corner.
#include <cstdint>
#include <memory>

#include "core/enum.h"
#include "core/math/vector.h"
#include "input/touch_history.h"

namespace Korvane {

KORVANE_ENUM(MapTouchState, int32_t, BeginTouch = 0, Touching = 1, Release = 2);

class IMapTouch {
public:
    virtual ~IMapTouch() = default;
    /// The latest accepted point.
    virtual Engine::Vector2 position() const = 0;
    /// The accepted point before it.
    virtual Engine::Vector2 lastPosition() const = 0;
    /// Where the finger came down.
    virtual Engine::Vector2 touchPosition() const = 0;
    virtual MapTouchState state() const = 0;
    virtual std::shared_ptr<IMapTouchHistory> history() const = 0;
    virtual bool isMoved() const = 0;
    virtual void SetAlive(bool alive) = 0;
    virtual bool alive() const = 0;
    virtual int32_t fingerId() const = 0;
    /// A wheel delta that a simulated touch may carry; (0, 0) for device touches.
    virtual Engine::Vector2 scrollDelta() const = 0;
    // Free flags for the scripts; nothing in the host reads them.
    virtual bool blockUIClick() const = 0;
    virtual void SetBlockUIClick(bool block) = 0;
    virtual bool blockUIDrag() const = 0;
    virtual void SetBlockUIDrag(bool block) = 0;
    virtual void Reset() = 0;
};

class ITouch : public IMapTouch {
public:
    /// A free flag for the scripts.
    virtual bool debugFlagIsSet() const = 0;
    virtual void SetDebugFlagIsSet(bool set) = 0;
    /// The finger came down over a user-interface object.
    virtual bool debugUIObj() const = 0;
    virtual void SetDebugUIObj(bool overUI) = 0;
};

/// The state and flags that every kind of logical touch keeps over its history.
class TouchBase : public ITouch {
public:
    TouchBase(int32_t fingerId, float minDistance)
        : _history(std::make_shared<TouchHistory>(minDistance)), _fingerID(fingerId) {}

    Engine::Vector2 position() const override { return _history->current(); }
    Engine::Vector2 lastPosition() const override { return _history->previous(); }
    Engine::Vector2 touchPosition() const override { return _history->startPosition(); }
    MapTouchState state() const override { return state_; }
    void SetState(MapTouchState state) { state_ = state; }
    std::shared_ptr<IMapTouchHistory> history() const override { return _history; }
    bool isMoved() const override { return _history->isMoved(); }
    void SetAlive(bool alive) override { alive_ = alive; }
    bool alive() const override { return alive_; }
    int32_t fingerId() const override { return _fingerID; }
    bool blockUIClick() const override { return blockUIClick_; }
    void SetBlockUIClick(bool block) override { blockUIClick_ = block; }
    bool blockUIDrag() const override { return blockUIDrag_; }
    void SetBlockUIDrag(bool block) override { blockUIDrag_ = block; }
    bool debugFlagIsSet() const override { return debugFlagIsSet_; }
    void SetDebugFlagIsSet(bool set) override { debugFlagIsSet_ = set; }
    bool debugUIObj() const override { return debugUIObj_; }
    void SetDebugUIObj(bool overUI) override { debugUIObj_ = overUI; }

    /// Offers a point to the history.
    void AddPosition(const Engine::Vector2& point) { _history->AddPoint(point); }
    void Reset() override {
        _fingerID = -1;
        _history->Clear();
    }

protected:
    std::shared_ptr<TouchHistory> _history;
    int32_t _fingerID;

private:
    MapTouchState state_ = MapTouchState::BeginTouch;
    bool alive_ = false;
    bool debugFlagIsSet_ = false;
    bool debugUIObj_ = false;
    bool blockUIClick_ = false;
    bool blockUIDrag_ = false;
};

/// A logical touch made from a device touch; its history's minimum step is 2 pixels.
class TouchUnity final : public TouchBase {
public:
    explicit TouchUnity(int32_t fingerId) : TouchBase(fingerId, kMinStep) {}
    Engine::Vector2 scrollDelta() const override { return {}; }

    static constexpr float kMinStep = 2;  // pixels
};

}  // namespace Korvane
