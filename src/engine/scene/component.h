#pragma once
/// A component: behaviour attached to a scene object, called by the engine at its moments. A
/// component takes part only in the per-frame stages it overrides, so one that overrides none costs
/// nothing per frame.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "core/handle.h"
#include "core/task.h"
#include "script/types.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

/// The per-frame and application moments a component can take part in.
enum class Stage : uint8_t { Update, LateUpdate, FixedUpdate, Focus, Pause, Quit, Count };

using StageMask = uint8_t;

class Component : public Handled {
public:
    Component() = default;
    ~Component() override;

    // The engine's moments. They are public so that the engine can tell, at compile time, which
    // stages a component type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// A child was added to or taken from this component's object.
    virtual void OnTransformChildrenChanged() {}

    SceneObject* GetSceneObject() const { return owner_; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    /// A disabled component gets no per-frame calls and no Start until enabled again.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, awake, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

    // Routines: frame-stepped coroutines that belong to this component. They stop when it is
    // destroyed or its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    bool StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t RoutineCount() const { return routines_ ? routines_->Count() : 0; }

    // Delayed calls, in scaled time, run in the frame's delayed-call stage.
    void Invoke(std::string name, std::function<void()> call, double delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> call, double delaySeconds, double repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    /// A delayed call of a method declared to the type registry, by its name (one that takes
    /// nothing); an unknown name is logged when the call falls due.
    void Invoke(const std::string& method, double delaySeconds);

    StageMask Stages() const { return stages_; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    std::unique_ptr<RoutineRunner> routines_;
    StageMask stages_ = 0;
    int32_t stageSlot_[static_cast<int>(Stage::Count)] = {-1, -1, -1, -1, -1, -1};
    int32_t startSlot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
};

/// The stages that component type T overrides, found by comparing its members' types with those
/// of the base: `&T::Update` has type `void (Component::*)()` only when no class between T and
/// Component declares Update.
template <class T>
constexpr StageMask StagesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    StageMask mask = 0;
    const auto bit = [](Stage s) { return static_cast<StageMask>(1u << static_cast<int>(s)); };
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= bit(Stage::Update);
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= bit(Stage::LateUpdate);
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= bit(Stage::FixedUpdate);
    if (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>) mask |= bit(Stage::Focus);
    if (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) mask |= bit(Stage::Pause);
    if (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) mask |= bit(Stage::Quit);
    return mask;
}

/// How the type registry makes a component class by name (for templates and scripts).
struct ComponentFactory {
    std::unique_ptr<Component> (*make)() = nullptr;
    StageMask stages = 0;
};
const void* ComponentFactoryKey();

/// Called by the registry when a component class is declared: records how to make it.
template <class T>
requires std::is_base_of_v<Component, T>
void KorvaneDeclareClass(T*, Script::ClassInfo& info) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        auto factory = std::make_shared<ComponentFactory>();
        factory->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        factory->stages = StagesOf<T>();
        info.extensions.emplace_back(ComponentFactoryKey(), std::move(factory));
    }
}

/// Calls a method declared to the registry on the component, by name, with no argument or one
/// text; false when the component's class has no such method.
bool CallByName(Component* component, std::string_view method, std::string_view argument = {});

}  // namespace Engine
