/// The "sqlite" Lua module: opening databases, their methods and the result codes. SQL errors
/// come back as result codes (with errcode and errmsg on the database), while misuse from the
/// script, such as a closed database, is a Lua error.
#include <new>
#include <string>

#include "core/error.h"
#include "script/lua_guard.h"
#include "script/native_modules.h"
#include "script/sqlite_handles.h"

namespace Engine::Script::Sqlite {

int Database::Close() {
    if (handle == nullptr) return SQLITE_OK;
    while (statements != nullptr) {
        statements->closedWithDatabase = true;
        statements->Finalize();
    }
    // Every statement of ours is gone; the _v2 form also lets go of anything SQLite itself holds.
    const int code = sqlite3_close_v2(handle);
    handle = nullptr;
    return code;
}

Database& CheckDatabase(lua_State* L, int arg) {
    auto* db = static_cast<Database*>(luaL_checkudata(L, arg, kDatabaseType));
    if (db->handle == nullptr) throw InvalidOperationError("the database is closed");
    return *db;
}

namespace {

/// Calls exec's callback with (udata, column count, values, names); values are in text form.
/// Returns whether it asked to stop, by returning a non-zero number.
bool CallRowCallback(lua_State* L, sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    lua_pushvalue(L, 3);
    lua_pushvalue(L, 4);
    lua_pushinteger(L, count);
    lua_createtable(L, count, 0);
    lua_createtable(L, count, 0);
    for (int c = 0; c < count; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        if (text != nullptr) {
            lua_pushlstring(L, text, static_cast<size_t>(sqlite3_column_bytes(statement, c)));
            lua_rawseti(L, -3, c + 1);
        }
        lua_pushstring(L, sqlite3_column_name(statement, c));
        lua_rawseti(L, -2, c + 1);
    }
    lua_call(L, 4, 1);
    const bool stop = lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) != 0;
    lua_pop(L, 1);
    return stop;
}

/// Runs every statement of the text in turn, like sqlite3_exec, but stepping here so that an
/// error in the callback unwinds through our frames and not through SQLite's.
int Exec(lua_State* L) {
    Database& db = CheckDatabase(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    const bool hasCallback = !lua_isnoneornil(L, 3);
    if (hasCallback) luaL_checktype(L, 3, LUA_TFUNCTION);
    lua_settop(L, 4);
    while (*sql != '\0') {
        sqlite3_stmt* prepared = nullptr;
        const int code = sqlite3_prepare_v2(db.handle, sql, -1, &prepared, &sql);
        if (code != SQLITE_OK) return PushCode(L, code);
        if (prepared == nullptr) continue;  // only white space or a comment
        Statement statement;
        statement.Link(db, prepared);
        const FinalizeOnExit finalize(statement);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            if (!hasCallback) continue;
            if (CallRowCallback(L, prepared)) return PushCode(L, SQLITE_ABORT);
            if (statement.handle == nullptr) throw InvalidOperationError("the callback closed the database");
        }
        if (step != SQLITE_DONE) return PushCode(L, step);
    }
    return PushCode(L, SQLITE_OK);
}

/// A statement, or nil, the message and the code.
int Prepare(lua_State* L) {
    Database& db = CheckDatabase(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    Statement& statement = PushStatement(L, 1);
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(db.handle, sql, -1, &prepared, nullptr);
    if (code == SQLITE_OK && prepared != nullptr) {
        statement.Link(db, prepared);
        return 1;
    }
    const char* message = code == SQLITE_OK ? "no SQL statement in the text" : sqlite3_errmsg(db.handle);
    if (code == SQLITE_OK) code = SQLITE_MISUSE;
    lua_pushnil(L);
    lua_pushstring(L, message);
    lua_pushinteger(L, code);
    return 3;
}

/// The iterators of a database run one statement, which they finalize at the end. The statement
/// is also the loop's closing value, so that a `break` finalizes it at once.
template <RowShape Shape>
int DatabaseRows(lua_State* L) {
    Database& db = CheckDatabase(L, 1);
    const char* sql = luaL_checkstring(L, 2);
    Statement& statement = PushStatement(L, 1);
    sqlite3_stmt* prepared = nullptr;
    const int code = sqlite3_prepare_v2(db.handle, sql, -1, &prepared, nullptr);
    if (code != SQLITE_OK) throw Error(sqlite3_errmsg(db.handle));
    if (prepared == nullptr) throw ArgumentError("no SQL statement in the text");
    statement.Link(db, prepared);
    const int index = lua_gettop(L);
    PushRowIterator(L, index, Shape, true);
    lua_pushnil(L);
    lua_pushnil(L);
    lua_pushvalue(L, index);
    return 4;
}

int Changes(lua_State* L) {
    lua_pushinteger(L, sqlite3_changes64(CheckDatabase(L, 1).handle));
    return 1;
}

int LastInsertRowid(lua_State* L) {
    lua_pushinteger(L, sqlite3_last_insert_rowid(CheckDatabase(L, 1).handle));
    return 1;
}

int ErrCode(lua_State* L) { return PushCode(L, sqlite3_errcode(CheckDatabase(L, 1).handle)); }

int ErrMsg(lua_State* L) {
    lua_pushstring(L, sqlite3_errmsg(CheckDatabase(L, 1).handle));
    return 1;
}

int IsOpen(lua_State* L) {
    lua_pushboolean(L, static_cast<Database*>(luaL_checkudata(L, 1, kDatabaseType))->handle != nullptr);
    return 1;
}

/// Also __gc and __close; closing a closed database returns OK.
int Close(lua_State* L) { return PushCode(L, static_cast<Database*>(luaL_checkudata(L, 1, kDatabaseType))->Close()); }

int DatabaseToString(lua_State* L) {
    const auto* db = static_cast<Database*>(luaL_checkudata(L, 1, kDatabaseType));
    const char* file = db->handle != nullptr ? sqlite3_db_filename(db->handle, "main") : nullptr;
    lua_pushfstring(L, "sqlite database: %s", db->handle == nullptr ? "(closed)" : file != nullptr ? file : "");
    return 1;
}

/// A database, or nil, the message and the code.
int OpenFile(lua_State* L, const char* filename) {
    auto* db = static_cast<Database*>(lua_newuserdatauv(L, sizeof(Database), 0));
    new (db) Database{};
    luaL_setmetatable(L, kDatabaseType);
    const int code =
        sqlite3_open_v2(filename, &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) return 1;
    const std::string message = db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(code);
    db->Close();
    lua_pushnil(L);
    lua_pushstring(L, message.c_str());
    lua_pushinteger(L, code);
    return 3;
}

int Open(lua_State* L) { return OpenFile(L, luaL_checkstring(L, 1)); }
int OpenMemory(lua_State* L) { return OpenFile(L, ":memory:"); }

constexpr luaL_Reg kDatabaseMethods[] = {
    {"exec", Protected<"db:exec", Exec>},
    {"execute", Protected<"db:execute", Exec>},
    {"prepare", Protected<"db:prepare", Prepare>},
    {"nrows", Protected<"db:nrows", DatabaseRows<RowShape::Named>>},
    {"rows", Protected<"db:rows", DatabaseRows<RowShape::List>>},
    {"urows", Protected<"db:urows", DatabaseRows<RowShape::Values>>},
    {"changes", Protected<"db:changes", Changes>},
    {"last_insert_rowid", Protected<"db:last_insert_rowid", LastInsertRowid>},
    {"errcode", Protected<"db:errcode", ErrCode>},
    {"errmsg", Protected<"db:errmsg", ErrMsg>},
    {"isopen", Protected<"db:isopen", IsOpen>},
    {"close", Protected<"db:close", Close>},
    {nullptr, nullptr},
};

constexpr luaL_Reg kFunctions[] = {
    {"open", Protected<"sqlite.open", Open>},
    {"open_memory", Protected<"sqlite.open_memory", OpenMemory>},
    {nullptr, nullptr},
};

struct NamedCode {
    const char* name;
    int code;
};

constexpr NamedCode kCodes[] = {
    {"OK", SQLITE_OK},
    {"ERROR", SQLITE_ERROR},
    {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT},
    {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},
    {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT},
    {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND},
    {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL},
    {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},
    {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},
    {"NOLFS", SQLITE_NOLFS},
    {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},
    {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
};

void RegisterDatabaseType(lua_State* L) {
    luaL_newmetatable(L, kDatabaseType);
    luaL_newlib(L, kDatabaseMethods);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Close);
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "__gc");
    lua_setfield(L, -2, "__close");
    lua_pushcfunction(L, (Protected<"db:__tostring", DatabaseToString>));
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);
}

int OpenModule(lua_State* L) {
    RegisterDatabaseType(L);
    RegisterStatementType(L);
    luaL_newlib(L, kFunctions);
    for (const NamedCode& c : kCodes) {
        lua_pushinteger(L, c.code);
        lua_setfield(L, -2, c.name);
    }
    return 1;
}

}  // namespace

}  // namespace Engine::Script::Sqlite

extern "C" int luaopen_lsqlite3(lua_State* L) {
    return Engine::Script::Protected<"luaopen_lsqlite3", Engine::Script::Sqlite::OpenModule>(L);
}
