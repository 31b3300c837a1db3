#pragma once
/// The border between Lua and C++ in a native module. Lua here is built as C++: its errors are
/// exceptions that unwind through our frames (so RAII cleans up), and a C++ exception that reached
/// lua_pcall would lose its message. Every lua_CFunction of a module is therefore wrapped in
/// Protected, which turns a std::exception into a Lua error prefixed with the function's name.
/// Lua's own errors are not std::exceptions and pass through untouched.
#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

namespace Engine::Script {

/// A string literal usable as a template argument, e.g. Protected<"pb.encode", Encode>.
template <std::size_t N>
struct FunctionName {
    char text[N];
    constexpr FunctionName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT: implicit by design
};

template <FunctionName Name, lua_CFunction F>
int Protected(lua_State* L) {
    std::string message;
    try {
        return F(L);
    } catch (const std::exception& e) {
        message = std::string(Name.text) + ": " + e.what();
    }
    // Raised outside the handler so that the C++ exception is gone before Lua unwinds.
    lua_pushlstring(L, message.data(), message.size());
    return lua_error(L);
}

}  // namespace Engine::Script
