#pragma once
/// The host's classes declared up to the developer tools, once for the whole test program.
#include "boot/bindings.h"
#include "devtools/bindings.h"
#include "support/declare_host_types.h"

namespace Korvane::Testing {

inline void DeclareDevtoolsTypes() {
    static const bool declared = [] {
        Engine::Testing::DeclareWorldMapTypes();
        Engine::Testing::DeclareTerritoryTypes();
        BindBoot(Engine::Script::Types::Global());
        BindDevtools(Engine::Script::Types::Global());
        return true;
    }();
    (void)declared;
}

}  // namespace Korvane::Testing
