#pragma once
/// The two userdata of the "sqlite" module and what their methods share. A database keeps the
/// list of its open statements, so that closing it finalizes them and they then refuse every use;
/// a statement keeps its database alive through its user value. Either may be collected first.
#include <sqlite3.h>
#include <lua.hpp>

namespace Engine::Script::Sqlite {

inline constexpr const char* kDatabaseType = "sqlite database";
inline constexpr const char* kStatementType = "sqlite statement";

struct Statement;

struct Database {
    sqlite3* handle = nullptr;  // null once closed
    Statement* statements = nullptr;

    /// Finalizes the open statements, then closes; closing twice is OK.
    int Close();
};

/// A prepared statement, as a userdata or, inside exec, on the C++ stack.
struct Statement {
    sqlite3_stmt* handle = nullptr;  // null once finalized
    Database* db = nullptr;
    Statement* prev = nullptr;
    Statement* next = nullptr;
    bool closedWithDatabase = false;

    void Link(Database& owner, sqlite3_stmt* prepared);
    /// Unlinks and finalizes; returns SQLite's code, OK when already finalized.
    int Finalize();
};

/// Finalizes a statement on every way out of a scope.
class FinalizeOnExit {
public:
    explicit FinalizeOnExit(Statement& statement) : statement_(statement) {}
    ~FinalizeOnExit() { statement_.Finalize(); }
    FinalizeOnExit(const FinalizeOnExit&) = delete;
    FinalizeOnExit& operator=(const FinalizeOnExit&) = delete;

private:
    Statement& statement_;
};

/// How an iterator hands out a row: a table by column name, a list from 1, or one value each.
enum class RowShape { Named, List, Values };

/// Pushes SQLite's result code: what a method that only reports one returns.
inline int PushCode(lua_State* L, int code) {
    lua_pushinteger(L, code);
    return 1;
}

/// The open database at `arg`; a closed one is an error.
Database& CheckDatabase(lua_State* L, int arg);
/// The live statement at `index`; a finalized one is an error.
Statement& CheckStatement(lua_State* L, int index);

/// Pushes a new, still empty statement userdata that keeps the database userdata at `dbArg` alive.
/// Made before preparing, so that a memory error cannot leak the prepared statement; Link it then.
Statement& PushStatement(lua_State* L, int dbArg);

/// Pushes a row iterator over the statement userdata at `statement`. At DONE it finalizes the
/// statement when `finalizeAtEnd`, and resets it otherwise.
void PushRowIterator(lua_State* L, int statement, RowShape shape, bool finalizeAtEnd);

/// Pushes the row's column `column` (from 0): integer, float, string (text and blob) or nil.
void PushColumn(lua_State* L, sqlite3_stmt* statement, int column);

/// Makes the statement metatable of this Lua state.
void RegisterStatementType(lua_State* L);

}  // namespace Engine::Script::Sqlite
