/// The Lua state of the script tests and the helpers its chunks share.
#include "script/lua_fixture.h"

#include "script/native_modules.h"

namespace Engine::Script {

namespace {

// raises searches with plain matching, so characters such as '.' or '(' in the text stand for
// themselves. same also compares math.type, because Lua holds 3 == 3.0 to be true. Its second loop
// finds keys that only b has.
constexpr std::string_view kHelpers = R"lua(
function raises(text, f, ...)
    local ok, err = pcall(f, ...)
    assert(not ok, "expected an error containing '" .. text .. "'")
    assert(string.find(tostring(err), text, 1, true), "error '" .. tostring(err) .. "' lacks '" .. text .. "'")
end

function same(a, b, path)
    path = path or "value"
    if type(a) ~= "table" or type(b) ~= "table" then
        assert(a == b and math.type(a) == math.type(b),
               path .. ": " .. tostring(a) .. " (" .. tostring(math.type(a) or type(a)) .. ") ~= " ..
               tostring(b) .. " (" .. tostring(math.type(b) or type(b)) .. ")")
        return
    end
    for k, v in pairs(a) do same(v, b[k], path .. "." .. tostring(k)) end
    for k, v in pairs(b) do assert(a[k] ~= nil, path .. "." .. tostring(k) .. " is missing") end
end
)lua";

}  // namespace

// Registering the openers in package.preload means a module is opened only when a chunk requires
// it. Each setfield pops its function, so the final pop removes just preload and package. The
// caller owns the state and must close it.
lua_State* LuaFixture::NewState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, luaopen_pb);
    lua_setfield(L, -2, "pb");
    lua_pushcfunction(L, luaopen_lsqlite3);
    lua_setfield(L, -2, "sqlite");
    lua_pop(L, 2);
    EXPECT_TRUE(RunIn(L, kHelpers));
    return L;
}

LuaFixture::LuaFixture() : L(NewState()) {}

LuaFixture::~LuaFixture() { lua_close(L); }

::testing::AssertionResult LuaFixture::Run(std::string_view chunk) { return RunIn(L, chunk); }

void LuaFixture::SetGlobal(const char* name, std::string_view value) {
    // The explicit length keeps zero bytes inside the value.
    lua_pushlstring(L, value.data(), value.size());
    lua_setglobal(L, name);
}

::testing::AssertionResult RunIn(lua_State* L, std::string_view chunk) {
    const int top = lua_gettop(L);
    const bool ok =
        luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == LUA_OK && lua_pcall(L, 0, 0, 0) == LUA_OK;
    if (ok) return ::testing::AssertionSuccess();
    // Null when the error value is neither a string nor a number, such as a table. The text is
    // copied into the failure before the stack is cut back, since Lua may free it after that.
    const char* message = lua_tostring(L, -1);
    ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                         << (message != nullptr ? message : "(no message)");
    lua_settop(L, top);
    return failure;
}

}  // namespace Engine::Script
