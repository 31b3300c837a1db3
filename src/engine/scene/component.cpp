#include "engine/scene/component.h"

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
    inv.due = Time::time() + (delaySeconds > 0 ? delaySeconds : 0);
    inv.repeat = repeatSeconds;
    inv.frame = Time::frameCount();
    World::Current().AddInvocation(std::move(inv));
}

void Component::CancelInvoke(std::string_view name) { World::Current().CancelInvocations(this, name, false); }
void Component::CancelInvoke() { World::Current().CancelInvocations(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return World::Current().HasInvocation(this, name); }

}  // namespace Engine
