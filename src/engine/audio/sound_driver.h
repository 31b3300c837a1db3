#pragma once
/// Runs the host's sound engine with the player: it installs an engine on the chosen output and
/// updates it once a frame by the unscaled frame time, which delivers the end-of-event notices on
/// the main thread. Destroying it closes the output.
#include "engine/audio/sound_engine.h"

namespace Engine {

class Player;

class SoundDriver {
public:
    SoundDriver(Player& player, AudioOutputKind output);
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;
    ~SoundDriver();

private:
    Player& player_;
    int hook_ = 0;
};

}  // namespace Engine
