#pragma once
/// A development panel over the sound facade, built from the engine's own controls: buttons that
/// play, stop, pause and resume music and effects, set switches and states, load and unload
/// banks, post events on either listener and dump the catalogue and banks; toggles and sliders
/// for the mutes and volumes. Nothing in the host opens it; a scene or template places it with
/// its controls. When it starts it shows the mix, and in a scene whose sound manager nobody has
/// started (a scene of its own, without the boot) it starts that manager first.
#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine::UI::Controls {
class Button;
class InputField;
class Slider;
class Toggle;
}  // namespace Engine::UI::Controls

namespace Korvane {

class WwiseDebugPanel : public Engine::Component {
public:
    using Button = Engine::Ref<Engine::UI::Controls::Button>;
    using Toggle = Engine::Ref<Engine::UI::Controls::Toggle>;
    using Slider = Engine::Ref<Engine::UI::Controls::Slider>;
    using Field = Engine::Ref<Engine::UI::Controls::InputField>;

    /// The panel that woke last, or none.
    static WwiseDebugPanel* Instance();

    void Awake() override;
    void Start() override;
    /// Shows the facade's volumes and mutes.
    void Init();

    Button PlaySE, PlayBgm, ChangeSwitch, ChangeState, LoadBank, UnloadBank, SendEventToSE, SendEventToMusic, StopBgm,
        StopSE, StopAll, PauseBgm, ResumeBgm, DebugOutput, DebugBank;
    Toggle MuteSE, MuteBgm, LoopSE, ReduceBgm;
    Slider SEVol, BgmVol;  // 0 to 100
    Field SEEventName, BgmEventName, GroupName, SwitchName, BankName, EventName;
};

}  // namespace Korvane
