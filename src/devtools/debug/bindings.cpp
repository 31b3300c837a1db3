#include "devtools/bindings.h"

namespace Korvane {

void BindDebugTools(Engine::Script::Types&) {}

}  // namespace Korvane
