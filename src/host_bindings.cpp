/*
 * Passes one type registry through the binders of all the modules in a fixed order. Script and
 * engine types lead, ahead of modules that build on them: BindInput, for instance, names
 * Engine::Component as a base class.
 */
#include "host_bindings.h"

#include "boot/bindings.h"
#include "content/bindings.h"
#include "devtools/bindings.h"
#include "engine/bindings.h"
#include "framework/bindings.h"
#include "input/bindings.h"
#include "net/bindings.h"
#include "presentation/bindings.h"
#include "script/bindings.h"
#include "script/types.h"
#include "sdk/bindings.h"
#include "territory/bindings.h"
#include "worldmap/bindings.h"

namespace Korvane {

void DeclareHostBindings(Engine::Script::Types& types) {
    Engine::Script::BindScriptTypes(types);
    Engine::BindEngine(types);
    BindFramework(types);
    BindNet(types);
    BindSdk(types);
    BindContent(types);
    BindInput(types);
    BindPresentation(types);
    BindTerritory(types);
    BindWorldMap(types);
    BindBoot(types);
    BindDevtools(types);
}

}  // namespace Korvane
