/*
 * Holds the single quality-change event, created on first use.
 */
#include "presentation/effects/effect_quality_ctrl.h"

namespace Korvane {

Engine::Event<>& EffectQualityCtrl::mOnQualityChange() {
    static Engine::Event<> event;
    return event;
}

}  // namespace Korvane
