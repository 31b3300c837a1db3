#pragma once
/// The logical touches, one per finger, for the gestures, the world-map camera and the scripts.
/// `TouchManager` is the facade; its implementation keeps the touches up to date from a hook of
/// `InputMgr`. `TouchManagerUnity` follows the device's touches; `TouchManagerEditorSimulater`
/// makes touches from mouse events for the editor.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/vector.h"
#include "input/input_mgr.h"
#include "input/touch.h"

namespace Korvane {

using TouchList = std::vector<std::shared_ptr<ITouch>>;

class ITouchManagerImpl {
public:
    virtual ~ITouchManagerImpl() = default;
    virtual int32_t touchCount() const = 0;
    virtual int32_t deviceTouchCount() const = 0;
    /// Throws for an index outside the list.
    virtual std::shared_ptr<ITouch> GetTouch(int32_t index) const = 0;
    virtual const TouchList& GetTouches() const = 0;
    virtual void ClearTouches() = 0;
    virtual void Update() = 0;
    virtual void RegisterTouch() = 0;
    virtual void UnRegisterTouch() = 0;
};

class TouchManagerUnity final : public ITouchManagerImpl, public std::enable_shared_from_this<TouchManagerUnity> {
public:
    /// Made through Create, which registers the hook.
    static std::shared_ptr<TouchManagerUnity> Create();

    int32_t touchCount() const override { return static_cast<int32_t>(_touches.size()); }
    int32_t deviceTouchCount() const override;
    std::shared_ptr<ITouch> GetTouch(int32_t index) const override;
    const TouchList& GetTouches() const override { return _touches; }
    void ClearTouches() override { _touches.clear(); }
    void Update() override {}
    /// The multi-point hook "TouchManagerUnity" of InputMgr.
    void RegisterTouch() override;
    void UnRegisterTouch() override;

    /// Brings the logical touches up to date with a frame's device touches; always false, so that
    /// the hooks after it still run.
    bool OnTouchStateChanged(const std::vector<DeviceTouch>& touches);

    static constexpr const char* kHookName = "TouchManagerUnity";

private:
    TouchManagerUnity() = default;
    std::shared_ptr<TouchBase> Find(int32_t fingerId) const;

    TouchList _touches;
};

/// A touch of the mouse simulator: it can carry a wheel delta.
class TouchEditorSimulator final : public TouchBase {
public:
    explicit TouchEditorSimulator(int32_t fingerId) : TouchBase(fingerId, TouchUnity::kMinStep) {}
    Engine::Vector2 scrollDelta() const override { return scrollDelta_; }
    void SetScrollDelta(const Engine::Vector2& delta) { scrollDelta_ = delta; }
    bool active = false;

private:
    Engine::Vector2 scrollDelta_;
};

/// Touches simulated from mouse events: fingers 0, 1 and 2, the last also carrying the wheel.
/// It listens as the mouse-wheel hook "TouchManagerEditorSimulater" of InputMgr.
class TouchManagerEditorSimulater final : public ITouchManagerImpl,
                                          public std::enable_shared_from_this<TouchManagerEditorSimulater> {
public:
    static std::shared_ptr<TouchManagerEditorSimulater> Create();

    int32_t touchCount() const override { return static_cast<int32_t>(valid_.size()); }
    int32_t deviceTouchCount() const override { return touchCount(); }
    std::shared_ptr<ITouch> GetTouch(int32_t index) const override;
    const TouchList& GetTouches() const override { return valid_; }
    void ClearTouches() override {}
    void Update() override {}
    void RegisterTouch() override;
    void UnRegisterTouch() override;

    /// One mouse event: position, wheel delta, finger (0 to 2), state (1 down, 2 held, 3 up).
    bool OnMouseEvent(Engine::Vector3 position, Engine::Vector2 wheel, int32_t fingerId, int32_t state);

    static constexpr const char* kHookName = "TouchManagerEditorSimulater";
    static constexpr int32_t kWheelFinger = 2;

private:
    TouchManagerEditorSimulater();

    std::shared_ptr<TouchEditorSimulator> touches_[3];
    TouchList valid_;
    std::vector<int32_t> pending_;  // fingers released or scrolled, reset at finger 0's next event
};

class TouchManager {
public:
    /// Once: makes the device-backed implementation, whose hook then stands in InputMgr.
    static void Init();
    /// Clears the initialised mark only; the implementation and its hook stay.
    static void DeInit();
    static void Update();
    /// The current touches, or none before Init and after DeInit.
    static const TouchList* GetTouches();

    // These forward without the initialised test and throw when there is no implementation.
    static int32_t touchCount();
    static int32_t deviceTouchCount();
    static std::shared_ptr<ITouch> GetTouch(int32_t index);

    static void ClearTouches();
    static void RegisterTouch();
    static void UnRegisterTouch();

    static bool Inited();
};

}  // namespace Korvane
