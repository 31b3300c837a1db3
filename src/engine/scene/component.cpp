/*
 * Turns a component's requests into work for the world, its routine runner or the type registry.
 * Switching and delayed calls go to the current world, while routines sit in a runner that the
 * component owns. Starting a routine needs an owner that is active in the hierarchy. Calls by name
 * are looked up in the registry and can be delayed like any other.
 */
#include "engine/scene/component.h"

#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before this test, so a component that is not awake, or is on an inactive
    // object, keeps the new setting without the world being told.
    if (destroyed_ || !awoken_ || !owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        World::Current().Enable(this);
    } else {
        World::Current().Disable(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && awoken_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (destroyed_ || !owner_ || !owner_->ActiveInHierarchy()) {
        throw InvalidOperationError("A routine cannot start on '" + Name() + "': its object is inactive or destroyed.");
    }
    if (!routines_) routines_ = std::make_unique<RoutineRunner>();
    return routines_->Start(std::move(routine));
}

bool Component::StopRoutine(RoutineId id) { return routines_ && routines_->Stop(id); }

void Component::StopAllRoutines() {
    if (routines_) routines_->StopAll();
}

void Component::Invoke(std::string name, std::function<void()> call, double delaySeconds) {
    InvokeRepeating(std::move(name), std::move(call), delaySeconds, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, double delaySeconds,
                                double repeatSeconds) {
    World::Invocation inv;
    inv.target = Ref<Component>(this);
    inv.name = std::move(name);
    inv.call = std::move(call);
    // A negative delay counts as none: at time 10, -2 falls due at 10 and 1.5 at 11.5. Inside a
    // fixed step the delay counts from the fixed clock, which Time::time() returns there.
    inv.due = Time::time() + (delaySeconds > 0 ? delaySeconds : 0);
    inv.repeat = repeatSeconds;
    inv.frame = Time::frameCount();
    World::Current().AddInvocation(std::move(inv));
}

void Component::CancelInvoke(std::string_view name) { World::Current().CancelInvocations(this, name, false); }
void Component::CancelInvoke() { World::Current().CancelInvocations(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return World::Current().HasInvocation(this, name); }

void Component::Invoke(const std::string& method, double delaySeconds) {
    // The component may be gone when the call falls due, so the call holds a handle, and a null
    // result ends it without a log entry.
    Ref<Component> self(this);
    Invoke(
        method,
        [self, method] {
            if (Component* c = self.Get(); c && !CallByName(c, method)) {
                Debug::LogError("Trying to Invoke method: " + method + " couldn't be called.");
            }
        },
        delaySeconds);
}

const void* ComponentFactoryKey() {
    static const char key = 0;
    return &key;
}

bool CallByName(Component* component, std::string_view method, std::string_view argument) {
    const Script::ClassInfo* cls = Script::Types::Global().Find(typeid(*component));
    if (!cls) return false;
    const auto [callable, owner] = cls->FindCallableByName(method);
    if (!callable) return false;
    // The callable expects a pointer to the class that declares it.
    void* object = dynamic_cast<void*>(component);
    const Script::ClassInfo* mostDerived = cls;
    // The object pointer is the address of the whole object, matching the dynamic type that typeid
    // found. With multiple inheritance the declaring class may lie at another address, hence the
    // upcast.
    callable->byName(mostDerived->Upcast(object, owner), callable, argument);
    return true;
}

}  // namespace Engine
