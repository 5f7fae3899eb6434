// "lsqlite3" against a real database file (reopened to prove the data is on disk), its errors and
// misuse; "cjson" round trips.

#include <string>

#include "script_fixture.h"

namespace script_test {
namespace {

// Runs Lua scripts through the fixture's Run, with the checks written as Lua asserts, so a failed
// assert becomes a Lua error that fails the C++ test. SetUp publishes the globals dbPath, sqlite3
// and cjson that the scripts depend on. Locals end with their chunk, so what one Run hands to the
// next must be on disk or in a Lua global. Misuse goes through ErrorOf instead, which needs the
// code to fail and returns its message for comparison.
class NativeModulesTest : public ScriptFixture {
 protected:
  void SetUp() override {
    // Must come first: it starts the script state and sets server_, which the next line
    // dereferences.
    ScriptFixture::SetUp();
    // The file need not exist yet, since sqlite3.open creates it on first use.
    server_->SetGlobal("dbPath", engine::Variant((world_.Root() / "game.db").string()));
    // Assigned without `local`, so both modules stay visible to each later Run. The names resolve
    // because the fixture starts the state with AddNativeModules.
    Run("sqlite3 = require('lsqlite3'); cjson = require('cjson')");
  }
};

TEST_F(NativeModulesTest, SqliteWritesAFileAndReadsItBack) {
  // The raw string leaves \0 for Lua to decode, so Ann's portrait is three bytes with a NUL in the
  // middle. The insert must be reset before Bob is bound, because SQLite refuses new bindings on a
  // statement that has been stepped. Named parameters match table keys without their ':' or '@'
  // prefix. Cy's name carries a quote and a DROP TABLE, which stay plain data because they are
  // bound and not pasted into the SQL.
  Run(R"lua(
    local db = assert(sqlite3.open(dbPath))
    assert(db:exec("CREATE TABLE hero(id INTEGER PRIMARY KEY, name TEXT, power REAL, portrait BLOB)") == sqlite3.OK)
    local insert = assert(db:prepare("INSERT INTO hero(name, power, portrait) VALUES (?, ?, ?)"))
    assert(insert:bind_values("Ann", 1.5, "a\0b") == sqlite3.OK)
    assert(insert:step() == sqlite3.DONE)
    assert(db:last_insert_rowid() == 1 and db:changes() == 1)
    assert(insert:reset() == sqlite3.OK)
    assert(insert:bind(1, "Bob") == sqlite3.OK and insert:bind(2, 3) == sqlite3.OK and insert:bind(3, nil) == sqlite3.OK)
    assert(insert:step() == sqlite3.DONE)
    assert(insert:finalize() == sqlite3.OK)
    local named = assert(db:prepare("INSERT INTO hero(name, power) VALUES (:name, @power)"))
    assert(named:bind_names({name = "Cy'; DROP TABLE hero; --", power = 2}) == sqlite3.OK)
    assert(named:step() == sqlite3.DONE)
    named:finalize()
    assert(db:close() == sqlite3.OK)
    assert(not db:isopen())
  )lua");
  // A fresh connection sees the rows Ann 1.5, Bob 3 and Cy 2. The filter power > 1.6 therefore
  // keeps ids 2 and 3, giving two ROW steps and then DONE. Statement columns count from 0, so
  // get_name(1) is "name", while the tables from rows() count from 1. An exec callback returns 0
  // to go on; returning 1 stops the query with ABORT.
  Run(R"lua(
    local db = assert(sqlite3.open(dbPath))
    local names = {}
    for row in db:nrows("SELECT name, power, portrait FROM hero ORDER BY id") do names[#names + 1] = row.name end
    assert(#names == 3 and names[1] == "Ann" and names[3] == "Cy'; DROP TABLE hero; --", table.concat(names, ","))
    for id, name in db:urows("SELECT id, name FROM hero WHERE id = 1") do assert(id == 1 and name == "Ann") end
    for row in db:rows("SELECT portrait, power FROM hero WHERE id = 1") do
      assert(row[1] == "a\0b" and row[2] == 1.5)
    end
    local stmt = db:prepare("SELECT id, name FROM hero WHERE power > ?")
    stmt:bind(1, 1.6)
    assert(stmt:step() == sqlite3.ROW)
    assert(stmt:columns() == 2 and stmt:get_name(1) == "name" and stmt:get_value(1) == "Bob")
    local values = stmt:get_named_values()
    assert(values.id == 2)
    assert(stmt:step() == sqlite3.ROW and stmt:step() == sqlite3.DONE)
    stmt:finalize()
    local seen = 0
    assert(db:exec("SELECT name FROM hero", function(udata, n, vals, cols)
      assert(udata == "u" and n == 1 and cols[1] == "name")
      seen = seen + 1
      return 0
    end, "u") == sqlite3.OK)
    assert(seen == 3)
    assert(db:exec("SELECT name FROM hero", function() return 1 end) == sqlite3.ABORT)
    db:close()
  )lua");
}

TEST_F(NativeModulesTest, SqliteErrorsAreCodesAndMessages) {
  // Failures arrive in two ways: exec, prepare and open return codes, while rows raises, hence the
  // pcall around its loop. The open fails because SQLite creates a missing file but not missing
  // folders.
  Run(R"lua(
    local db = sqlite3.open_memory()
    assert(db:exec("CREATE TABLE t(a UNIQUE)") == sqlite3.OK)
    assert(db:exec("INSERT INTO t VALUES (1)") == sqlite3.OK)
    assert(db:exec("INSERT INTO t VALUES (1)") == sqlite3.CONSTRAINT)
    assert(db:errcode() == sqlite3.CONSTRAINT and db:errmsg():find("UNIQUE", 1, true), db:errmsg())
    local stmt, code, message = db:prepare("SELEC nonsense")
    assert(stmt == nil and code == sqlite3.ERROR and message:find("syntax error", 1, true), message)
    local ok, err = pcall(function() for row in db:rows("SELECT * FROM missing") do end end)
    assert(not ok and err:find("no such table: missing", 1, true), err)
    local bad, badCode = sqlite3.open(dbPath .. "/no/such/dir/x.db")
    assert(bad == nil and badCode == sqlite3.CANTOPEN)
    -- A failing exec callback raises, and the database stays usable.
    ok, err = pcall(db.exec, db, "SELECT a FROM t", function() error("stop here") end)
    assert(not ok and err:find("stop here", 1, true), err)
    assert(db:exec("INSERT INTO t VALUES (2)") == sqlite3.OK)
    db:close()
  )lua");
}

TEST_F(NativeModulesTest, SqliteMisuseRaisesClearErrors) {
  struct Case {
    const char* code;
    const char* message;
  };
  // The argument numbers in the messages leave out the object before the colon, so in s:bind(2, 1)
  // argument #1 is the parameter index 2, out of range for a statement with one '?'. Closing a
  // database also finalises its statements, which is why stepping one afterwards reports the
  // statement and not the database.
  const Case cases[] = {
      {"local db = sqlite3.open_memory(); db:close(); db:exec('SELECT 1')", "attempt to use a closed sqlite database"},
      {"local db = sqlite3.open_memory(); local s = db:prepare('SELECT 1'); s:finalize(); s:step()",
       "attempt to use a finalized sqlite statement"},
      {"local db = sqlite3.open_memory(); local s = db:prepare('SELECT 1'); db:close(); s:step()",
       "attempt to use a finalized sqlite statement"},
      {"local db = sqlite3.open_memory(); local s = db:prepare('SELECT ?'); s:bind(2, 1)",
       "bad argument #1 to 'bind' (parameter index out of range)"},
      {"local db = sqlite3.open_memory(); local s = db:prepare('SELECT ?'); s:bind(1, {})",
       "bad argument #2 to 'bind' (cannot bind a table value)"},
      {"local db = sqlite3.open_memory(); local s = db:prepare('SELECT ?, ?'); s:bind_values(1)",
       "incorrect number of parameters to bind (1 given, 2 to bind)"},
      {"sqlite3.open_memory():prepare(nil)", "bad argument #1 to 'prepare' (string expected, got nil)"},
      {"sqlite3.open()", "bad argument #1 to 'open' (string expected, got no value)"},
      // Closing finalises exec's own statement: the exec ends there, on this row or after an error.
      {"local db = sqlite3.open_memory(); db:exec('SELECT 1 UNION ALL SELECT 2', function() db:close(); return 0 end)",
       "the sqlite database was closed by its exec callback"},
      {"local db = sqlite3.open_memory(); db:exec('SELECT 1', function() db:close(); error('after close') end)",
       "after close"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf(c.code);
    // Searches for the text instead of comparing whole messages, as Lua may put the chunk name and
    // line in front.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.code << "\n  gave: " << message;
  }
  // Blank SQL is not a raised error: nil, code, message.
  Run("local s, code, msg = sqlite3.open_memory():prepare(' '); assert(s == nil and code == sqlite3.MISUSE and msg)");
}

TEST_F(NativeModulesTest, SqliteStatementsSurviveCollectionInAnyOrder) {
  // `keep` is a global so that the statement outlives this chunk, while the database handle and
  // the iterator left by `break` lose their last names here.
  Run(R"lua(
    local db = sqlite3.open_memory()
    db:exec("CREATE TABLE t(a); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)")
    for row in db:rows("SELECT a FROM t") do break end   -- abandoned iterator
    keep = db:prepare("SELECT a FROM t")
    db = nil
  )lua");
  // Collects while only `keep` is still reachable; the next step must find its connection working
  // even though no script variable holds the database.
  CollectAll();
  // Reads one of the two rows and then drops the statement, so the collection below finalises it
  // in the middle of its result.
  Run("assert(keep:step() == sqlite3.ROW); keep = nil");
  CollectAll();
}

TEST_F(NativeModulesTest, CjsonRoundTrip) {
  // Compares decoded fields and not the text, because the order of keys in an encoded table is not
  // fixed. A JSON null decodes to the marker cjson.null, as storing nil would remove the key from
  // the table. Broken input raises, so it needs pcall.
  Run(R"lua(
    local value = {name = "Ann", level = 12, ratio = 0.25, tags = {"a", "b"}, nested = {ok = true}}
    local text = cjson.encode(value)
    local back = cjson.decode(text)
    assert(back.name == "Ann" and back.level == 12 and back.ratio == 0.25)
    assert(#back.tags == 2 and back.tags[2] == "b" and back.nested.ok == true)
    assert(cjson.decode("[1,2,3]")[3] == 3)
    assert(cjson.decode('{"x":null}').x == cjson.null)
    local ok, err = pcall(cjson.decode, "{broken")
    assert(not ok and type(err) == "string")
  )lua");
}

}  // namespace
}  // namespace script_test
