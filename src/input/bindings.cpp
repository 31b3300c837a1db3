#include "input/bindings.h"

#include "script/types.h"

namespace Korvane {

void BindInput(Engine::Script::Types&) {}

}  // namespace Korvane
