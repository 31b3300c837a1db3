#pragma once
/// Looks up the native entry points of the scripting library by name, the way a host binds to a
/// shared library's exports. Host code that must not link to an entry directly resolves it here.
#include <string_view>

namespace Engine::Script {

/// An untyped entry; cast it back to the signature that its name stands for.
using NativeEntry = void (*)();

/// The entry registered under `name` (case-sensitive), or null when there is none.
NativeEntry FindNativeEntry(std::string_view name);

}  // namespace Engine::Script
