#include "presentation/bindings.h"

#include "presentation/ui/bindings.h"
#include "script/types.h"

namespace Korvane {

// Each service folder declares its own classes; this is the one entry the program calls.
void BindPresentation(Engine::Script::Types& types) { BindUiHelpers(types); }

}  // namespace Korvane
