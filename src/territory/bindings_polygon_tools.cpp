/*
 * Declares the polygon classes to the script registry, each with its full name written out. Three
 * of them are engine components; the triangulator is a plain class, so it gets a constructor here
 * that scripts can call with the points.
 */
#include "engine/assets/setting_values.h"
#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/polygon_tools/draw_line.h"
#include "territory/polygon_tools/point_triangulator.h"
#include "territory/polygon_tools/polygon_drawer.h"
#include "territory/polygon_tools/polygon_split.h"

namespace Korvane::TerritoryBindings {

void BindPolygonTools(Engine::Script::Types& types) {
    types.Class<City::PolygonSplit, Engine::Component>("Korvane.City.PolygonSplit")
        .Static("SplitPolygon", &City::PolygonSplit::SplitPolygon);
    types.Class<Triangulator>("Korvane.Triangulator")
        .Constructor<std::vector<Engine::Vector2>>()
        .Field("m_points", &Triangulator::m_points)
        .Property("IsFlip", &Triangulator::IsFlip)
        .Method("Triangulate", &Triangulator::Triangulate);
    // The same script name has two meanings here: "Draw" is a method of PolygonDrawer but a
    // setting of DrawLine below, so the two can't be used alike.
    types.Class<PolygonDrawer, Engine::Component>("Korvane.PolygonDrawer")
        .Setting("material", &PolygonDrawer::material)
        .Setting("maskMaterial", &PolygonDrawer::maskMaterial)
        .Setting("vertices", &PolygonDrawer::vertices)
        .Method("Draw", &PolygonDrawer::Draw);
    types.Class<DrawLine, Engine::Component>("Korvane.DrawLine").Setting("Draw", &DrawLine::Draw);
}

}  // namespace Korvane::TerritoryBindings
