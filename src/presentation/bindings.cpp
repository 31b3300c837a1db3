#include "presentation/bindings.h"

#include "presentation/sound/bindings.h"
#include "script/types.h"

namespace Korvane {

// Each service folder declares its own classes; this is the one entry the program calls.
void BindPresentation(Engine::Script::Types& types) { BindSound(types); }

}  // namespace Korvane
