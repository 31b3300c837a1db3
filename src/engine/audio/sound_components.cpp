/*
 * Ties component lifetimes to the sound engine. An initializer takes a shared hold on the engine;
 * an emitter registers in `Awake`, unregisters in `OnDestroy` and keeps only a weak pointer, so it
 * does not hold an engine open.
 */
#include "engine/audio/sound_components.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void SoundInitializer::OnEnable() {
    if (settings) engine_ = SoundEngine::Instance();
}

SoundObjectId SoundEmitter::IdOf(const SceneObject* object) {
    if (!object) return 0;
    // The slot fills the high 32 bits and the generation the low ones: slot 2 with generation 5
    // gives 0x200000005.
    return (SoundObjectId(object->HandleSlot()) << 32) | object->HandleGeneration();
}

SoundEmitter* SoundEmitter::Of(SceneObject* object) {
    if (SoundEmitter* emitter = object->GetComponent<SoundEmitter>()) return emitter;
    return object->AddComponent<SoundEmitter>();
}

void SoundEmitter::Awake() {
    auto engine = SoundEngine::Instance();
    engine->RegisterObject(Id(), GetSceneObject()->Name());
    // This must follow `RegisterObject`, as the engine ignores a listener call for an object it
    // does not know.
    if (listenerId_ > 0) engine->RegisterListener(Id(), listenerId_);
    engine_ = engine;
}

void SoundEmitter::OnDestroy() {
    if (auto engine = engine_.lock()) engine->UnregisterObject(Id());
    engine_.reset();
}

SoundObjectId SoundEmitter::Id() const { return IdOf(GetSceneObject()); }

void SoundEmitter::SetListenerId(uint32_t id) {
    // Kept even before `Awake`, which then passes it on.
    listenerId_ = id;
    if (auto engine = engine_.lock(); engine && id > 0) engine->RegisterListener(Id(), id);
}

bool SoundEmitter::Registered() const {
    auto engine = engine_.lock();
    return engine && engine->IsRegistered(Id());
}

}  // namespace Engine
