#pragma once
/// The parts of the territory's script declaration that live in files of their own.
namespace Engine::Script {
class Types;
}

namespace Korvane::TerritoryBindings {

/// The polygon split, the point-set triangulator, the polygon fill and the reference grid.
void BindPolygonTools(Engine::Script::Types& types);
/// The second generation's codec, layers, calculator and renderer.
void BindUnionLand2(Engine::Script::Types& types);
/// The first generation's codec, layers and calculator.
void BindUnionLand1(Engine::Script::Types& types);

}  // namespace Korvane::TerritoryBindings
