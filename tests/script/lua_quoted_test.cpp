/*
 * Checks that text quoted by LuaQuoted is one harmless Lua string literal. Each sample is quoted,
 * parsed by Lua itself through ReadBack and compared byte for byte with the original.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "core/text.h"
#include "lua_fixture.h"

namespace Engine::Script {
namespace {

/// Reads a literal back through Lua's own parser, as a file written with it would be read.
std::string ReadBack(lua_State* L, const std::string& literal) {
    const std::string chunk = "return " + literal;
    // Mode "t" accepts source text only, never a precompiled chunk.
    if (luaL_loadbufferx(L, chunk.data(), chunk.size(), "literal", "t") != LUA_OK ||
        lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
        std::string error = lua_tostring(L, -1);
        lua_settop(L, 0);
        return "<error: " + error + ">";
    }
    // A quote that ended the literal early could turn the rest into further expressions, which
    // LUA_MULTRET would let through as extra values.
    EXPECT_EQ(lua_gettop(L), 1) << literal << " gave more than one value";
    size_t size = 0;
    // Taking the size along keeps text behind a zero byte.
    const char* text = lua_tolstring(L, -1, &size);
    std::string out = text ? std::string(text, size) : "<not a string>";
    lua_settop(L, 0);
    return out;
}

TEST_F(LuaFixture, QuotedTextReadsBackAsTheSameBytesAndCannotAddCode) {
    const std::string cases[] = {
        "",
        "plain text",
        "城市 · 关卡",
        "a \"quoted\" name",
        "back\\slash\\",
        "line\nbreak\r\nand\ttab",
        "\", os.exit(1), \"",
        "\\\", os.exit(1) --",
        std::string("nul\0"
                    "1 then digits",
                    15),
        "\x01\x1f\x7f",
        "]] and [[",
    };
    for (const std::string& text : cases) {
        const std::string literal = Engine::Text::LuaQuoted(text);
        EXPECT_EQ(ReadBack(L, literal), text) << literal;
        // A line break has to be escaped, so that the literal stays on one line.
        EXPECT_EQ(literal.find('\n'), std::string::npos) << literal;
    }
    // Plain text comes out as it stands between quotes.
    EXPECT_EQ(Engine::Text::LuaQuoted("plain text 城市"), "\"plain text 城市\"");
}

}  // namespace
}  // namespace Engine::Script
