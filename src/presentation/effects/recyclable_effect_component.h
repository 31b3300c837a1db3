#pragma once
/// The base of components inside an effect template that want to hear when their effect is
/// played and when it dies and is parked. Both do nothing here.
#include "engine/scene/component.h"

namespace Korvane {

class RecyclableEffectComponent : public Engine::Component {
public:
    /// The effect died and was parked out of sight.
    virtual void OnRecycled() {}
    /// The effect was played.
    virtual void OnAwoken() {}

protected:
    RecyclableEffectComponent() = default;
};

}  // namespace Korvane
