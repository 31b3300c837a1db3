#include "worldmap/bindings.h"

#include "worldmap/troops/bindings.h"

namespace Korvane {

// Each folder of the world map declares its own classes; this is the one entry the program calls.
void BindWorldMap(Engine::Script::Types& types) { BindTroops(types); }

}  // namespace Korvane
