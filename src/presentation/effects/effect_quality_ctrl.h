#pragma once
/// Marks an object of an effect template with the lowest quality level at which it shows. It only
/// carries the setting; nothing in the client switches quality, so it acts on nothing.
#include "core/enum.h"
#include "core/event.h"
#include "engine/scene/component.h"

namespace Korvane {

class EffectQualityCtrl : public Engine::Component {
public:
    KORVANE_NESTED_ENUM(QualityLevel, int32_t, Low = 0, Middle = 1, High = 2);

    QualityLevel ShowAtQualityLevel = QualityLevel::Low;

    /// Raised when the game's quality level changes.
    static Engine::Event<>& mOnQualityChange();

    void ApplyQuality() {}
};

}  // namespace Korvane
