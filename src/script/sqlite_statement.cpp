/// Statements of the "sqlite" module: binding, stepping, reading columns and row iterators.
#include <climits>
#include <new>
#include <string>

#include "core/error.h"
#include "core/format.h"
#include "script/lua_guard.h"
#include "script/sqlite_handles.h"

namespace Engine::Script::Sqlite {

// Puts this statement at the head of the owner's list, which Database::Close walks. With A already
// linked, linking B makes B the head, B.next A and A.prev B. It leaves prev as it is, so it
// expects a fresh or finalized statement, whose prev is null.
void Statement::Link(Database& owner, sqlite3_stmt* prepared) {
    handle = prepared;
    db = &owner;
    next = owner.statements;
    if (next != nullptr) next->prev = this;
    owner.statements = this;
}

// Database::Close relies on the unlinking here: each call removes the head of the list, so its
// loop ends. The code returned is the one sqlite3_finalize gives, which repeats the failure of the
// last step, if there was one.
int Statement::Finalize() {
    if (handle == nullptr) return SQLITE_OK;
    const int code = sqlite3_finalize(handle);
    handle = nullptr;
    if (prev != nullptr) prev->next = next;
    if (next != nullptr) next->prev = prev;
    // Without a prev this statement is the head, so the list must move on to next. This reads db,
    // which therefore is cleared only afterwards.
    if (db->statements == this) db->statements = next;
    prev = next = nullptr;
    db = nullptr;
    return code;
}

Statement& CheckStatement(lua_State* L, int index) {
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, index, kStatementType));
    // A null handle means finalized or not yet linked. Database::Close sets closedWithDatabase
    // before it finalizes, which is how the message can tell the two endings apart.
    if (statement->handle == nullptr) {
        throw InvalidOperationError(statement->closedWithDatabase ? "statement is finalized (its database was closed)"
                                                                  : "statement is finalized");
    }
    return *statement;
}

Statement& PushStatement(lua_State* L, int dbArg) {
    // Made absolute first, because the new userdata shifts relative indices: -1 would name the
    // statement itself by the time the database is pushed.
    dbArg = lua_absindex(L, dbArg);
    auto* statement = static_cast<Statement*>(lua_newuserdatauv(L, sizeof(Statement), 1));
    // The fields are set before the metatable brings __gc, so a statement collected before Link
    // has a null handle and Finalize does nothing.
    new (statement) Statement{};
    luaL_setmetatable(L, kStatementType);
    lua_pushvalue(L, dbArg);
    lua_setiuservalue(L, -2, 1);
    return *statement;
}

void PushColumn(lua_State* L, sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            lua_pushinteger(L, sqlite3_column_int64(statement, column));
            break;
        case SQLITE_FLOAT:
            lua_pushnumber(L, sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is fetched before the length, the order SQLite asks for. An empty blob
            // comes back as a null pointer, hence the "" with length 0. Passing the length keeps
            // zero bytes inside the value.
            const void* bytes = sqlite3_column_blob(statement, column);
            const int length = sqlite3_column_bytes(statement, column);
            lua_pushlstring(L, bytes != nullptr ? static_cast<const char*>(bytes) : "", static_cast<size_t>(length));
        } break;
        default:
            lua_pushnil(L);
            break;
    }
}

namespace {

/// A column's name; SQLite gives none only when out of memory.
const char* ColumnName(sqlite3_stmt* statement, int column) {
    const char* name = sqlite3_column_name(statement, column);
    if (name == nullptr) throw Error("out of memory reading a column name");
    return name;
}

/// Pushes the current row in the shape asked for; returns the number of values pushed.
int PushRow(lua_State* L, sqlite3_stmt* statement, RowShape shape) {
    // Counts the columns of the current row, so it is 0 before the first step and after DONE;
    // get_values then gives an empty table.
    const int count = sqlite3_data_count(statement);
    if (shape == RowShape::Values) {
        // Lua guarantees a C function only a small number of free stack slots, and a row may have
        // more columns than that.
        luaL_checkstack(L, count, "too many columns");
        for (int c = 0; c < count; ++c)
            PushColumn(L, statement, c);
        return count;
    }
    lua_createtable(L, shape == RowShape::List ? count : 0, shape == RowShape::Named ? count : 0);
    for (int c = 0; c < count; ++c) {
        PushColumn(L, statement, c);
        if (shape == RowShape::List) {
            lua_rawseti(L, -2, c + 1);
        } else {
            // A NULL column leaves its key absent, and of two columns with the same name the later
            // one wins.
            lua_setfield(L, -2, ColumnName(statement, c));
        }
    }
    return 1;
}

/// Binds one Lua value: nil, boolean (as 0 or 1), integer, float or string (as text).
int BindValue(lua_State* L, sqlite3_stmt* statement, lua_Integer n, int arg) {
    // Tested before narrowing to int: 4294967297 would otherwise become 1 and bind the wrong
    // parameter. Numbers above the statement's own parameter count are left to SQLite, which
    // returns the same code.
    if (n < 1 || n > INT_MAX) return SQLITE_RANGE;
    const int i = static_cast<int>(n);
    switch (lua_type(L, arg)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return sqlite3_bind_null(statement, i);
        case LUA_TBOOLEAN:
            return sqlite3_bind_int(statement, i, lua_toboolean(L, arg));
        case LUA_TNUMBER:
            return lua_isinteger(L, arg) ? sqlite3_bind_int64(statement, i, lua_tointeger(L, arg))
                                         : sqlite3_bind_double(statement, i, lua_tonumber(L, arg));
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(L, arg, &length);
            // SQLITE_TRANSIENT makes SQLite copy the bytes now. The Lua string may be collected
            // once it leaves the stack, which in BindNames is right after this call.
            return sqlite3_bind_text64(statement, i, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        default:
            throw ArgumentError(Format("cannot bind a {0} to parameter {1}", luaL_typename(L, arg), n));
    }
}

int Bind(lua_State* L) {
    Statement& s = CheckStatement(L, 1);
    // With no third argument BindValue sees LUA_TNONE and binds NULL.
    return PushCode(L, BindValue(L, s.handle, luaL_checkinteger(L, 2), 3));
}

// Binds a string's bytes as a BLOB, where BindValue would bind them as TEXT. It doesn't go through
// BindValue, so it makes the range test itself.
int BindBlob(lua_State* L) {
    Statement& s = CheckStatement(L, 1);
    const lua_Integer n = luaL_checkinteger(L, 2);
    size_t length = 0;
    const char* bytes = luaL_checklstring(L, 3, &length);
    if (n < 1 || n > INT_MAX) return PushCode(L, SQLITE_RANGE);
    return PushCode(L, sqlite3_bind_blob64(s.handle, static_cast<int>(n), bytes, length, SQLITE_TRANSIENT));
}

/// Binds the arguments to the parameters in order; returns the first failure's code.
int BindValues(lua_State* L) {
    Statement& s = CheckStatement(L, 1);
    // Trailing nils count: bind_values(7, nil, "x") has a stack of 4, so count is 3 and parameter
    // 2 gets NULL. Parameters beyond the arguments keep their earlier binding.
    const int count = lua_gettop(L) - 1;
    for (int i = 1; i <= count; ++i) {
        const int code = BindValue(L, s.handle, i, i + 1);
        if (code != SQLITE_OK) return PushCode(L, code);
    }
    return PushCode(L, SQLITE_OK);
}

/// Binds each named parameter from the table entry with its name, taken without its prefix
/// (":id" from t.id) or with it (t[":id"]); a nameless "?" takes t[i]. A missing entry binds NULL.
int BindNames(lua_State* L) {
    Statement& s = CheckStatement(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    const int count = sqlite3_bind_parameter_count(s.handle);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(s.handle, i);
        if (name == nullptr) {
            lua_rawgeti(L, 2, i);
        } else {
            lua_pushstring(L, name + 1);
            // Only nil leads to the second lookup; a stored false is found here and binds 0. Raw
            // access means that metamethods of the table are not run.
            if (lua_rawget(L, 2) == LUA_TNIL) {
                lua_pop(L, 1);
                lua_pushstring(L, name);
                lua_rawget(L, 2);
            }
        }
        const int code = BindValue(L, s.handle, i, -1);
        // Popped before the code is looked at, so each round starts from the same stack height.
        lua_pop(L, 1);
        if (code != SQLITE_OK) return PushCode(L, code);
    }
    return PushCode(L, SQLITE_OK);
}

// Errors come back as codes here, unlike in the row iterators, where NextRow throws.
int Step(lua_State* L) { return PushCode(L, sqlite3_step(CheckStatement(L, 1).handle)); }
int Reset(lua_State* L) { return PushCode(L, sqlite3_reset(CheckStatement(L, 1).handle)); }

int GetValue(lua_State* L) {
    Statement& s = CheckStatement(L, 1);
    const lua_Integer column = luaL_checkinteger(L, 2);
    // Compared as lua_Integer, before the cast to int. With 3 columns, 0 to 2 pass.
    if (column < 0 || column >= sqlite3_column_count(s.handle)) {
        throw ArgumentError(Format("column {0} is out of range (the statement has {1}, counted from 0)", column,
                                   sqlite3_column_count(s.handle)));
    }
    PushColumn(L, s.handle, static_cast<int>(column));
    return 1;
}

int GetValues(lua_State* L) { return PushRow(L, CheckStatement(L, 1).handle, RowShape::List); }
int GetNamedValues(lua_State* L) { return PushRow(L, CheckStatement(L, 1).handle, RowShape::Named); }

/// One step of a row iterator. Upvalues: the statement, its RowShape and whether to finalize.
int NextRow(lua_State* L) {
    Statement& s = CheckStatement(L, lua_upvalueindex(1));
    const auto shape = static_cast<RowShape>(lua_tointeger(L, lua_upvalueindex(2)));
    const int code = sqlite3_step(s.handle);
    if (code == SQLITE_ROW) return PushRow(L, s.handle, shape);
    // Copied before the statement is finalized or reset: Finalize clears s.db, and the text
    // belongs to SQLite, which may replace it on a later call.
    const std::string message = code == SQLITE_DONE ? "" : sqlite3_errmsg(s.db->handle);
    if (lua_toboolean(L, lua_upvalueindex(3))) {
        s.Finalize();
    } else {
        // Leaves the statement ready to run again with its bindings kept.
        sqlite3_reset(s.handle);
    }
    // Returning no values gives the for loop a nil, which ends it.
    if (code == SQLITE_DONE) return 0;
    throw Error(Format("step failed ({0}): {1}", code, message));
}

template <RowShape Shape>
int StatementRows(lua_State* L) {
    // Makes a finalized statement fail at the call itself and not at the loop's first step.
    CheckStatement(L, 1);
    PushRowIterator(L, 1, Shape, false);
    return 1;
}

int Finalize(lua_State* L) {
    // Avoids CheckStatement, which would throw for a finalized statement; here that case returns
    // OK.
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, 1, kStatementType));
    return PushCode(L, statement->Finalize());
}

int StatementToString(lua_State* L) {
    const auto* statement = static_cast<Statement*>(luaL_checkudata(L, 1, kStatementType));
    const char* sql = statement->handle != nullptr ? sqlite3_sql(statement->handle) : nullptr;
    lua_pushfstring(L, "sqlite statement: %s", sql != nullptr ? sql : "(finalized)");
    return 1;
}

// The functions report misuse by throwing C++ exceptions, so each is registered through Protected
// and not directly.
constexpr luaL_Reg kStatementMethods[] = {
    {"bind", Protected<"stmt:bind", Bind>},
    {"bind_values", Protected<"stmt:bind_values", BindValues>},
    {"bind_names", Protected<"stmt:bind_names", BindNames>},
    {"bind_blob", Protected<"stmt:bind_blob", BindBlob>},
    {"step", Protected<"stmt:step", Step>},
    {"reset", Protected<"stmt:reset", Reset>},
    {"get_value", Protected<"stmt:get_value", GetValue>},
    {"get_values", Protected<"stmt:get_values", GetValues>},
    {"get_named_values", Protected<"stmt:get_named_values", GetNamedValues>},
    {"nrows", Protected<"stmt:nrows", StatementRows<RowShape::Named>>},
    {"rows", Protected<"stmt:rows", StatementRows<RowShape::List>>},
    {"urows", Protected<"stmt:urows", StatementRows<RowShape::Values>>},
    {"finalize", Protected<"stmt:finalize", Finalize>},
    {nullptr, nullptr},
};

}  // namespace

// The push order sets the upvalue numbers that NextRow reads: statement 1, shape 2, finalizeAtEnd
// 3. Holding the statement as an upvalue keeps it alive as long as the iterator, and through its
// user value the database too.
void PushRowIterator(lua_State* L, int statement, RowShape shape, bool finalizeAtEnd) {
    lua_pushvalue(L, statement);
    lua_pushinteger(L, static_cast<lua_Integer>(shape));
    lua_pushboolean(L, finalizeAtEnd);
    lua_pushcclosure(L, Protected<"sqlite row iterator", NextRow>, 3);
}

// Must run before the first PushStatement: Lua marks an object for finalization only if its
// metatable already has __gc when it is set.
void RegisterStatementType(lua_State* L) {
    luaL_newmetatable(L, kStatementType);
    luaL_newlib(L, kStatementMethods);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Finalize);  // __gc and __close: finalizing twice is harmless
    // One function serves two fields. With the copy on top the metatable is at -3; after the first
    // lua_setfield pops it, at -2.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "__gc");
    lua_setfield(L, -2, "__close");
    lua_pushcfunction(L, (Protected<"stmt:__tostring", StatementToString>));
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);
}

}  // namespace Engine::Script::Sqlite
