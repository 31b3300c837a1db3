#pragma once
/// Declares the curve movers to scripts.
namespace Engine::Script {
class Types;
}

namespace Korvane {

void BindWorldMapCurves(Engine::Script::Types& types);

}  // namespace Korvane
