#pragma once
/// Declares the host's classes to the global type registry once per test program, one layer at a
/// time: each layer's call declares the layers below it first. A test program calls the layer it
/// links; tests that add classes of their own declare them after it.
#include "engine/bindings.h"
#include "script/bindings.h"
#include "script/types.h"

namespace Engine::Testing {

inline void DeclareEngineTypes() {
    static const bool declared = [] {
        Script::Types& types = Script::Types::Global();
        Script::BindScriptTypes(types);
        BindEngine(types);
        return true;
    }();
    (void)declared;
}

}  // namespace Engine::Testing
