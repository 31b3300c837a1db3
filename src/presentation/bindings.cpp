#include "presentation/bindings.h"

#include "presentation/cutscene/bindings.h"
#include "script/types.h"

namespace Korvane {

// Each service folder declares its own classes; this is the one entry the program calls.
void BindPresentation(Engine::Script::Types& types) { BindCutscene(types); }

}  // namespace Korvane
