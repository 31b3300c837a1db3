#include "worldmap/curves/bindings.h"

#include "engine/animation/animation_settings.h"
#include "script/class_builder.h"
#include "worldmap/curves/entity_move.h"
#include "worldmap/curves/hermite.h"

namespace Korvane {

void BindWorldMapCurves(Engine::Script::Types& types) {
    types.Class<EntityMove, Engine::Component>("Korvane.EntityMove")
        .Setting("speed", &EntityMove::speed)
        .Setting("xPath", &EntityMove::xPath)
        .Setting("yPath", &EntityMove::yPath)
        .Field("beginPos", &EntityMove::beginPos)
        .Field("toPos", &EntityMove::toPos)
        .Field("targetPos", &EntityMove::targetPos)
        .Field("distance", &EntityMove::distance)
        .Field("isFinish", &EntityMove::isFinish)
        .Method("EntityMoveTo", &EntityMove::EntityMoveTo);
    types.Class<Hermite>("Korvane.Hermite")
        .Static("GetPoint", &Hermite::GetPoint)
        .Static("GetDerivative", &Hermite::GetDerivative);
}

}  // namespace Korvane
