#pragma once
/// A plain Lua state with the native modules in package.preload, for tests written as Lua chunks.
/// Each chunk also sees `raises(text, f, ...)`, which asserts that f(...) fails with an error
/// message containing `text`, and `same(a, b)`, a deep comparison of values.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <string_view>

namespace Engine::Script {

class LuaFixture : public ::testing::Test {
protected:
    LuaFixture();
    ~LuaFixture() override;

    /// Runs a chunk; a failure carries the Lua error message.
    ::testing::AssertionResult Run(std::string_view chunk);

    void SetGlobal(const char* name, std::string_view value);

    static lua_State* NewState();

    lua_State* L;
};

/// Runs a chunk in a state and asserts that it succeeds.
::testing::AssertionResult RunIn(lua_State* L, std::string_view chunk);

}  // namespace Engine::Script
