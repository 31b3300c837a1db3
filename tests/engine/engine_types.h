#pragma once
/// Declares the engine's classes to the global type registry once per test program.
#include "engine/assets/bindings.h"
#include "engine/scene/bindings.h"
#include "script/bindings.h"
#include "script/types.h"

namespace Engine::Testing {

inline void DeclareEngineTypes() {
    static const bool declared = [] {
        Script::Types& types = Script::Types::Global();
        Script::BindScriptTypes(types);
        BindScene(types);
        BindAssets(types);
        return true;
    }();
    (void)declared;
}

}  // namespace Engine::Testing
