#include "devtools/bindings.h"

namespace Korvane {

void BindTowerMap(Engine::Script::Types&) {}

}  // namespace Korvane
