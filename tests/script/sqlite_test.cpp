/// The "sqlite" module: exec and its callback, prepared statements, the row iterators, and the
/// errors a script gets from bad SQL and from closed databases and finalized statements.
#include <filesystem>

#include "script/lua_fixture.h"

namespace Engine::Script {
namespace {

// Every test starts from its own in-memory database holding three rows: 1 sword 2.5, 2 shield 4.0,
// and 3 with nothing but an id. The expected ids, row counts and the UNIQUE clashes on id 1 below
// all depend on these rows, so a change here ripples through the tests.
class Sqlite : public LuaFixture {
protected:
    // The module and the handle are Lua globals on purpose, because each later chunk reaches them
    // as sqlite and db, and a local would end with this chunk. The ids are left out of the
    // INSERTs, so SQLite numbers the rows 1, 2, 3. ASSERT_TRUE ends the setup at once if the seed
    // fails, with the text of errmsg as the reason.
    void SetUp() override {
        ASSERT_TRUE(Run(R"lua(
            sqlite = require "sqlite"
            db = assert(sqlite.open_memory())
            assert(db:exec[[
                CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT, weight REAL, data BLOB);
                INSERT INTO item (name, weight) VALUES ('sword', 2.5), ('shield', 4);
                -- a comment between statements
                INSERT INTO item (name) VALUES (NULL);
            ]] == sqlite.OK, db:errmsg())
        )lua"));
    }
};

// Column values reach the callback as text, so the REAL 4 arrives as "4.0", while a NULL leaves
// its slot nil and the third row shrinks to { "3" }. A nonzero return ends the query with ABORT
// after that row, which is why calls stays at 1 although three rows match.
TEST_F(Sqlite, ExecCallsBackForEachRowUntilAskedToStop) {
    // The callback that closes the database has to be the last step, since db is unusable
    // afterwards. The error("boom") case comes before it and is followed by a plain SELECT, to
    // prove that an error passing through exec leaves the connection working.
    EXPECT_TRUE(Run(R"lua(
        local seen = {}
        local code = db:exec("SELECT id, name, weight FROM item ORDER BY id", function(udata, count, values, names)
            assert(udata == "u" and count == 3 and names[1] == "id" and names[3] == "weight")
            seen[#seen + 1] = values
            return 0
        end, "u")
        assert(code == sqlite.OK)
        same(seen, { { "1", "sword", "2.5" }, { "2", "shield", "4.0" }, { "3" } })

        local calls = 0
        code = db:execute("SELECT * FROM item", function() calls = calls + 1 return 1 end)
        assert(code == sqlite.ABORT and calls == 1)
        raises("boom", db.exec, db, "SELECT * FROM item", function() error("boom") end)
        assert(db:exec("SELECT 1") == sqlite.OK, "the database stays usable after a failed callback")
        raises("the callback closed the database", db.exec, db, "SELECT * FROM item", function() db:close() end)
        assert(not db:isopen())
    )lua"));
}

// Values must survive the trip unchanged at the edges: the largest and smallest 64-bit integers,
// text and blobs with zero bytes inside, and a float. Parameters count from 1 and columns from 0,
// so with four of each, parameter 5 gives the RANGE code while column 4 raises an error.
TEST_F(Sqlite, BindsAndReadsValuesOfEveryType) {
    // The second row shows the conversions: true is bound as 1 and the TEXT column turns it into
    // "1", nil becomes NULL, and the integer 3 stays an integer in the BLOB column. In
    // get_named_values the NULL weight is simply a missing key. The UPDATE changes 3 rows: sword,
    // shield and the 0.25 row. Its value is 1.0 because a whole number is where a float could come
    // back as an integer.
    EXPECT_TRUE(Run(R"lua(
        local insert = assert(db:prepare("INSERT INTO item (id, name, weight, data) VALUES (?, ?, ?, ?)"))
        assert(insert:bind(1, math.maxinteger) == sqlite.OK and insert:bind(2, "x\0y") == sqlite.OK)
        assert(insert:bind(3, 0.25) == sqlite.OK and insert:bind_blob(4, "\0\1\0") == sqlite.OK)
        assert(insert:step() == sqlite.DONE and db:changes() == 1 and db:last_insert_rowid() == math.maxinteger)
        assert(insert:reset() == sqlite.OK and insert:bind(5, 1) == sqlite.RANGE)
        assert(insert:bind_values(math.mininteger, true, nil, 3) == sqlite.OK and insert:step() == sqlite.DONE)
        raises("cannot bind a table to parameter 2", insert.bind, insert, 2, {})
        assert(insert:finalize() == sqlite.OK)

        local select = db:prepare("SELECT id, name, weight, data FROM item WHERE id = ?")
        select:bind(1, math.maxinteger)
        assert(select:step() == sqlite.ROW)
        same({ select:get_value(0), select:get_value(1), select:get_value(2), select:get_value(3) },
             { math.maxinteger, "x\0y", 0.25, "\0\1\0" })
        raises("column 4 is out of range", select.get_value, select, 4)
        select:reset()
        select:bind(1, math.mininteger)
        assert(select:step() == sqlite.ROW)
        same(select:get_values(), { math.mininteger, "1", nil, 3 })
        same(select:get_named_values(), { id = math.mininteger, name = "1", data = 3 })
        assert(select:step() == sqlite.DONE)

        assert(db:exec("UPDATE item SET weight = 1.0 WHERE weight IS NOT NULL") == sqlite.OK and db:changes() == 3)
        for weight in db:urows("SELECT weight FROM item WHERE weight IS NOT NULL") do
            assert(math.type(weight) == "float", "a REAL column stays a float")
        end
    )lua"));
}

// A key may be the bare name, the name with its prefix, or a position: a finds :a, "@b" finds @b,
// c finds $c, and 4 fills the plain question mark.
TEST_F(Sqlite, BindsNamedParametersWithOrWithoutTheirPrefix) {
    // The reset comes before the second bind_names because SQLite refuses to bind to a statement
    // that is still being stepped. The second call gives only a, and the "two" and 3.5 of the
    // first call must not linger, so just { 9 } is left.
    EXPECT_TRUE(Run(R"lua(
        local s = db:prepare("SELECT :a, @b, $c, ?")
        assert(s:bind_names({ a = 1, ["@b"] = "two", c = 3.5, [4] = true }) == sqlite.OK)
        assert(s:step() == sqlite.ROW)
        same(s:get_values(), { 1, "two", 3.5, 1 })
        s:reset()
        assert(s:bind_names({ a = 9 }) == sqlite.OK and s:step() == sqlite.ROW)
        same(s:get_values(), { 9 }, "missing names bind NULL")
    )lua"));
}

// nrows yields a table keyed by column name, rows a list, and urows the bare column values as
// separate loop variables. The database versions take SQL text, the statement versions run an
// already prepared statement.
TEST_F(Sqlite, IteratesRowsOfTheDatabaseAndOfStatements) {
    // Errors surface at two moments. A missing table fails while the SQL is prepared, so db.nrows
    // itself raises; the duplicate id 1 fails only when the statement runs, so there the returned
    // iterator is what raises. The loop left by break abandons its query midway, and the calls
    // after it must still work on the same database.
    EXPECT_TRUE(Run(R"lua(
        local sql = "SELECT id, name FROM item WHERE name IS NOT NULL ORDER BY id"
        local named, lists, values = {}, {}, {}
        for row in db:nrows(sql) do named[#named + 1] = row end
        for row in db:rows(sql) do lists[#lists + 1] = row end
        for id, name in db:urows(sql) do values[#values + 1] = { id, name } end
        same(named, { { id = 1, name = "sword" }, { id = 2, name = "shield" } })
        same(lists, { { 1, "sword" }, { 2, "shield" } })
        same(values, lists)

        local s = db:prepare(sql)
        for _ = 1, 2 do  -- each loop ends with a reset, so the statement runs again
            local names = {}
            for row in s:nrows() do names[#names + 1] = row.name end
            same(names, { "sword", "shield" })
        end
        local ids = {}
        for row in s:rows() do ids[#ids + 1] = row[1] end
        for id in s:urows() do ids[#ids + 1] = id end
        same(ids, { 1, 2, 1, 2 })

        for row in db:nrows(sql) do break end
        raises("no such table: missing", db.nrows, db, "SELECT * FROM missing")
        local failing = db:prepare("INSERT INTO item (id) VALUES (1)")
        raises("UNIQUE constraint failed", failing:nrows())
    )lua"));
}

// prepare and open report failure as nil, message, code, whereas exec and step return the bare
// code and leave the message to errmsg. Text holding nothing but a comment counts as a failed
// prepare too.
TEST_F(Sqlite, ReportsBadSqlByCodeAndMessage) {
    EXPECT_TRUE(Run(R"lua(
        local s, message, code = db:prepare("SELEKT 1")
        assert(s == nil and message:find("syntax error") and code == sqlite.ERROR, message)
        assert(db:exec("SELECT * FROM missing") == sqlite.ERROR)
        assert(db:errcode() == sqlite.ERROR and db:errmsg():find("no such table: missing"))
        local insert = db:prepare("INSERT INTO item (id) VALUES (1)")
        assert(insert:step() == sqlite.CONSTRAINT and db:errmsg():find("UNIQUE"))
        assert(select(2, db:prepare("  -- missing")) == "no SQL statement in the text")

        local db2, err, errcode = sqlite.open("/nonexistent-folder/game.db")
        assert(db2 == nil and errcode == sqlite.CANTOPEN and err:find("unable to open"), err)
        assert(sqlite.NOTADB == 26 and sqlite.ROW == 100 and sqlite.DONE == 101)
    )lua"));
}

// finalize and close can be repeated and still answer OK, but any other use afterwards raises an
// error that says which object is gone.
TEST_F(Sqlite, RefusesFinalizedStatementsAndClosedDatabases) {
    // The statement open and the iterator rows are made before db:close, so they outlive their
    // database and must raise when used, not touch the closed connection. Passing s where a
    // database belongs checks that the two userdata types are told apart.
    EXPECT_TRUE(Run(R"lua(
        local s = db:prepare("SELECT name FROM item")
        assert(s:finalize() == sqlite.OK and s:finalize() == sqlite.OK)
        for _, use in ipairs { "step", "reset", "get_values", "nrows", "bind_values" } do
            raises("statement is finalized", s[use], s)
        end
        raises("statement is finalized", s.bind, s, 1, 1)

        local open = db:prepare("SELECT name FROM item")
        local rows = db:urows("SELECT name FROM item")
        assert(db:close() == sqlite.OK and db:close() == sqlite.OK and db:isopen() == false)
        raises("its database was closed", open.step, open)
        raises("its database was closed", rows)
        for _, use in ipairs { "exec", "prepare", "nrows", "changes", "last_insert_rowid", "errmsg" } do
            raises("the database is closed", db[use], db, "SELECT 1")
        end
        raises("sqlite database expected", db.exec, s, "SELECT 1")
    )lua"));
}

TEST_F(Sqlite, KeepsDataInAFile) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "korvane_sqlite_test.db";
    // A file left by an interrupted run would make CREATE TABLE fail, so it goes first; removing a
    // file that does not exist is no error.
    std::filesystem::remove(file);
    SetGlobal("file", file.string());
    // The first handle is closed before the second opens, so the value 42 can only come from the
    // disk.
    EXPECT_TRUE(Run(R"lua(
        local first = assert(sqlite.open(file))
        assert(first:exec("CREATE TABLE t (v); INSERT INTO t VALUES (42)") == sqlite.OK)
        first:close()
        local second = assert(sqlite.open(file))
        for v in second:urows("SELECT v FROM t") do assert(v == 42) end
        second:close()
    )lua"));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Engine::Script
