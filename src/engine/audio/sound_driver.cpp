/*
 * The frame hook looks the engine up on each call, so one installed later is updated too.
 */
#include "engine/audio/sound_driver.h"

#include "engine/scene/player.h"

namespace Engine {

SoundDriver::SoundDriver(Player& player, AudioOutputKind output) : player_(player) {
    SoundEngine::Install(std::make_shared<SoundEngine>(output));
    hook_ = player.AddHook(FramePhase::Animation,
                           [this] { SoundEngine::Instance()->Update(player_.GetClock().unscaledDeltaTime); });
}

SoundDriver::~SoundDriver() {
    // The hook goes first: run after the engine is dropped, it would make a new one through
    // `Instance`.
    player_.RemoveHook(hook_);
    SoundEngine::Install(nullptr);
}

}  // namespace Engine
