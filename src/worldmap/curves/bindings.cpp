/*
 * Registers the curve types with the script type registry, each under its "Korvane." name and with
 * the members that scripts may reach.
 */
#include "worldmap/curves/bindings.h"

#include "engine/animation/animation_settings.h"
#include "engine/assets/setting_values.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "worldmap/curves/entity_move.h"
#include "worldmap/curves/hermite.h"
#include "worldmap/curves/hermite_line.h"
#include "worldmap/curves/hermite_walker.h"

namespace Korvane {

void BindWorldMapCurves(Engine::Script::Types& types) {
    // EntityMoveTo overwrites the three curves and the five state fields listed here, so values a
    // script puts into them beforehand are lost.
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
    // No component base is named, because Hermite holds static functions only.
    types.Class<Hermite>("Korvane.Hermite")
        .Static("GetPoint", &Hermite::GetPoint)
        .Static("GetDerivative", &Hermite::GetDerivative);
    // samplePointCount is a result: OnDrawGizmos rewrites it from the path it builds.
    types.Class<HermiteLine, Engine::Component>("Korvane.HermiteLine")
        .Field("samplePointCount", &HermiteLine::samplePointCount)
        .Setting("_sampleDeltaLen", &HermiteLine::_sampleDeltaLen)
        .Method("OnDrawGizmos", &HermiteLine::OnDrawGizmos);
    // No method is bound; the walker's behaviour is set through these four values.
    types.Class<HermiteWalker, Engine::Component>("Korvane.HermiteWalker")
        .Setting("pathRoot", &HermiteWalker::pathRoot)
        .Setting("sampleDeltaLen", &HermiteWalker::sampleDeltaLen)
        .Setting("_speed", &HermiteWalker::_speed)
        .Setting("loopMove", &HermiteWalker::loopMove);
}

}  // namespace Korvane
