#pragma once
/// The frame-rate overlay of development builds: a green label "FPS: 30.0" at the top left of the
/// screen, the frames counted over about half a second of real time. On a production stage it
/// switches itself off when it starts and keeps no count.
#include <cstdint>

#include "engine/ui/controls/immediate_gui.h"

namespace Korvane {

class DevelopTools : public Engine::UI::Controls::GuiBehaviour {
public:
    bool showFps = true;
    int32_t _lastFrameCount = 0;
    /// Frames a second over the last period.
    float _fps = 0;
    /// Real time at the end of the last period, in seconds since start-up.
    float _lastCalcTime = 0;
    /// Seconds of real time a period lasts at least.
    float _reCalcTime = 0.5f;
    Engine::UI::Controls::GuiStyle _guiStyle;

    void Start() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace Korvane
