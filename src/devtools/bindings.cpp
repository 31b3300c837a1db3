/*
 * Registers the developer tools by running each tool folder's binder in turn.
 */
#include "devtools/bindings.h"

namespace Korvane {

void BindDevtools(Engine::Script::Types& types) {
    BindTowerMap(types);
    BindDebugTools(types);
}

}  // namespace Korvane
