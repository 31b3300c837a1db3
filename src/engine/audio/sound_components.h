#pragma once
/// The components that tie scene objects to the sound engine. `SoundInitializer` starts the
/// host's engine with its settings when it is enabled. `SoundEmitter` makes its object a game
/// object of the engine for as long as it lives, so events can be posted on it; with a listener
/// id it is also a listener that hears what is posted on it at full level.
#include <cstdint>
#include <memory>

#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_settings.h"
#include "engine/scene/component.h"

namespace Engine {

class SceneObject;

class SoundInitializer : public Component {
public:
    std::shared_ptr<SoundSettings> settings;

    void OnEnable() override;
    /// Whether the engine was started: an initializer without settings starts nothing.
    bool Started() const { return engine_ != nullptr; }

private:
    std::shared_ptr<SoundEngine> engine_;
};

class SoundEmitter : public Component {
public:
    /// The engine's id of a scene object (0 for none): its handle, so a destroyed object's id is
    /// never given to another.
    static SoundObjectId IdOf(const SceneObject* object);
    /// The object's emitter, added when it has none.
    static SoundEmitter* Of(SceneObject* object);

    void Awake() override;
    void OnDestroy() override;

    SoundObjectId Id() const;
    /// Makes the object a listener with this id (above 0).
    void SetListenerId(uint32_t id);
    uint32_t ListenerId() const { return listenerId_; }
    /// Whether the engine it registered with still runs.
    bool Registered() const;

private:
    std::weak_ptr<SoundEngine> engine_;
    uint32_t listenerId_ = 0;
};

}  // namespace Engine
