// SQLite against real database files built with the sqlite3 command-line tool.

#include "foundation/database/sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "../test_support.h"
#include "worker_support.h"

namespace {

using namespace foundation_test;
using engine::Variant;
using Vantor::SQLite;
using List = std::vector<Variant>;

// The pass-through argument of these tests is always a Variant.
Variant Arg(const std::any& arg) { return arg.has_value() ? std::any_cast<Variant>(arg) : Variant(); }

// Readable form of a result: strings quoted, nil as "nil".
std::string Show(const List& values) {
  std::string out;
  for (const Variant& v : values) {
    // Even an empty string adds its two quotes, so a non-empty out shows that an element came
    // before this one.
    if (!out.empty()) out += ", ";
    switch (v.GetKind()) {
      case Variant::Kind::Nil: out += "nil"; break;
      case Variant::Kind::Integer: out += std::to_string(v.AsInteger()); break;
      // std::to_string writes six decimals, so 2.5 shows as 2.500000 and a Number holding 5 cannot
      // be mistaken for the Integer 5.
      case Variant::Kind::Number: out += std::to_string(v.AsNumber()); break;
      case Variant::Kind::String: out += "'" + v.AsString() + "'"; break;
      // Kinds without a case of their own, such as lists, show only their kind name and not their
      // contents.
      default: out += std::string(Variant::KindName(v.GetKind()));
    }
  }
  return "[" + out + "]";
}

// Googletest builds a new fixture for each test, so the world, its folder handle and the file
// counter are not shared between tests. Test locals such as db and the event lists are destroyed
// before env.
class SQLiteTest : public ::testing::Test {
 protected:
  // A database made by the command-line tool, so the files are the tool's own.
  std::string MakeDb(const std::string& sql) {
    // The counter goes up before use, so the files are db1.db, db2.db and so on. A test that makes
    // several databases can create a table t in each without a clash.
    const fs::path file = env.Root() / ("db" + std::to_string(++made_) + ".db");
    int status = -1;
    // The SQL stands between double quotes on the command line, so single-quoted SQL literals pass
    // through. Callers must keep double quotes, dollar signs and backticks out of it.
    Shell("sqlite3 " + Quote(file) + " \"" + sql + "\"", &status);
    // ASSERT_EQ needs a function returning void, so a failed setup is only recorded here, with its
    // SQL, and the test goes on. The starting value of -1 makes the check fail if no status is
    // ever set.
    EXPECT_EQ(status, 0) << sql;
    return file.string();
  }
  std::shared_ptr<SQLite> Open(const std::string& file) {
    auto db = std::make_shared<SQLite>();
    db->InitConnection(file);
    return db;
  }
  // Reads the file through a separate process, so a test sees what has reached the database rather
  // than what its own connection reports. The exit status is not checked; a failing command shows
  // up as unexpected output.
  std::string Cli(const std::string& file, const std::string& sql) {
    return Shell("sqlite3 " + Quote(file) + " \"" + sql + "\"");
  }

  TempWorld env{FoundationWorld()};
  int made_ = 0;
};

// A result is one flat list: column count, row count including the header row, column names, then
// the values row by row. With the names as row 0, a value sits at 2 + row * columns + column: in
// the first case 'b2' is row 2, column 1 of 2, so index 7.
TEST_F(SQLiteTest, QueryResultLayout) {
  struct Case {
    const char* label;
    const char* setup;
    const char* query;
    const char* expected;
  };
  // The row count is 1 for an empty table because the names still count as a row, and a statement
  // without columns gives 0 columns with that same 1. The blob X'6869' holds the bytes of "hi" and
  // comes back as a string. Queries returning several rows sort them, since SQLite promises no
  // order otherwise.
  const std::vector<Case> cases = {
      {"three rows", "CREATE TABLE t(a, b); INSERT INTO t VALUES('a1','b1'),('a2','b2'),('a3','b3');",
       "SELECT a, b FROM t ORDER BY a", "[2, 4, 'a', 'b', 'a1', 'b1', 'a2', 'b2', 'a3', 'b3']"},
      {"empty table", "CREATE TABLE t(a, b, c);", "SELECT * FROM t", "[3, 1, 'a', 'b', 'c']"},
      {"null kept in its place", "CREATE TABLE t(a, b); INSERT INTO t VALUES(1, NULL),(2, 'x');",
       "SELECT a, b FROM t ORDER BY a", "[2, 3, 'a', 'b', 1, nil, 2, 'x']"},
      {"every storage class", "CREATE TABLE t(i INTEGER, r REAL, s TEXT, b BLOB); INSERT INTO t VALUES(7, 2.5, 'hi', X'6869');",
       "SELECT * FROM t", "[4, 2, 'i', 'r', 's', 'b', 7, 2.500000, 'hi', 'hi']"},
      {"aliases name the columns", "CREATE TABLE t(a); INSERT INTO t VALUES(5);", "SELECT a AS first, a + 1 AS second FROM t",
       "[2, 2, 'first', 'second', 5, 6]"},
      {"statement without columns", "CREATE TABLE t(a);", "INSERT INTO t VALUES(1)", "[0, 1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case creates its own table t, so it needs a database of its own.
    auto db = Open(MakeDb(c.setup));
    EXPECT_EQ(Show(db->SyncQuery(c.query, {})), c.expected);
  }
}

TEST_F(SQLiteTest, ArgumentsAreBoundByName) {
  const std::string file = MakeDb("CREATE TABLE t(a, b, c);");
  auto db = Open(file);
  // The number in a parameter name is the index into the argument list. SQLite has no boolean
  // type, so true is stored as 1.
  db->SyncExecute("INSERT INTO t VALUES(@a0, @a1, @a2)", {Variant(std::int64_t{1}), Variant("two"), Variant(true)});
  // To SQLite, :a0 and @a0 are two separate parameters, yet both take argument 0, so 3.5 lands in
  // columns a and c. The empty Variant becomes NULL.
  db->SyncExecute("INSERT INTO t VALUES(:a0, $a1, @a0)", {Variant(3.5), Variant()});
  // A hostile text is stored as it is: it is bound, never spliced into the statement.
  const std::string hostile = "x'); DROP TABLE t; --";
  db->SyncExecute("INSERT INTO t VALUES(@a0, 0, 0)", {Variant(hostile)});
  // quote() prints each value as an SQL literal, which keeps the text 'two' apart from a number
  // and NULL apart from an empty text. It doubles the apostrophe inside the stored text, hence
  // x''. Sorting by rowid gives the order of insertion.
  EXPECT_EQ(Cli(file, "SELECT quote(a), quote(b), quote(c) FROM t ORDER BY rowid"),
            "1|'two'|1\n3.5|NULL|3.5\n'x''); DROP TABLE t; --'|0|0\n");
  EXPECT_EQ(Show(db->SyncQuery("SELECT b FROM t WHERE a = @a0", {Variant(std::int64_t{1})})), "[1, 2, 'b', 'two']");
}

TEST_F(SQLiteTest, FailuresAreLoggedAndGiveEmptyResults) {
  struct Case {
    const char* label;
    // A std::string carries its own length, so together with the s suffix it keeps the NUL and
    // what follows. A const char* would end at the NUL.
    std::string sql;
    List args;
    const char* logged;  // part of the error line
  };
  using namespace std::string_literals;
  // "CREATE TABLE u(x);" is 18 characters long, at offsets 0 to 17, which puts the NUL at 18. With
  // two arguments @a0 and @a1 are served and @a2 is the first without one. A bare ? has no name to
  // match, so it fails although one argument is given.
  const std::vector<Case> cases = {
      {"bad sql", "SELEC nothing", {}, "syntax error"},
      // SQLite would stop at the NUL without moving on; nothing of such a text runs.
      {"NUL at the end", "CREATE TABLE u(x);\0"s, {}, "holds a NUL byte at offset 18"},
      {"NUL in the middle", "CREATE TABLE u(x);\0DROP TABLE t"s, {}, "holds a NUL byte at offset 18"},
      {"missing table", "SELECT * FROM nowhere", {}, "no such table: nowhere"},
      {"parameter without an argument", "SELECT @a0, @a1, @a2", {Variant(1), Variant(2)},
       "Insufficient parameters supplied to the command: no argument for '@a2' (2 given)"},
      {"unnamed parameter", "SELECT ?", {Variant(1)}, "no argument for '?1'"},
      {"argument that cannot be bound", "SELECT @a0", {Variant(List{Variant(1)})},
       "argument @a0 is a list, which cannot be bound"},
  };
  auto db = Open(MakeDb("CREATE TABLE t(a);"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new capture for each case starts the counts at zero, so exactly one line can be expected
    // every time.
    LogCapture log;
    EXPECT_TRUE(db->SyncQuery(c.sql, c.args).empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SQLite query failed: "), 1);
    // Checked before SyncExecute runs the same text, so that only the query's error line can be
    // counted here.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.logged), 1);
    db->SyncExecute(c.sql, c.args);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SQLite execute failed: "), 1);
  }
  // sqlite_master lists the schema. With t as its only entry, no case created u and none dropped
  // t.
  EXPECT_EQ(Show(db->SyncQuery("SELECT name FROM sqlite_master ORDER BY name", {})), "[1, 2, 'name', 't']");
}

TEST_F(SQLiteTest, ATextWithANulNeitherFreezesTheWorkerNorLosesLaterWrites) {
  const std::string file = MakeDb("CREATE TABLE t(a);");
  auto db = Open(file);
  std::vector<std::string> events;
  // The statement has 24 characters, so the explicit length of 25 takes in the NUL. A refused text
  // still ends in the success callback, after its error callback.
  db->ASyncExecute([&](const std::any&) { events.push_back("nul done"); },
                   [&](const std::string& message, const std::any&) {
                     events.push_back(message.find("NUL byte") != std::string::npos ? "nul refused" : message);
                   },
                   {}, std::string("INSERT INTO t VALUES(1);\0", 25), {});
  db->ASyncExecute([&](const std::any&) { events.push_back("insert done"); }, nullptr, {}, "INSERT INTO t VALUES(2)", {});
  // Three events are expected from two items, and a frame hands back at most one item. The loop
  // therefore runs frames until all have arrived, with 200 as the upper limit.
  for (int i = 0; i < 200 && events.size() < 3; ++i) {
    WaitForWorker(*Vantor::ThreadWorkManager::instance());
    RunFrames(env.World(), 1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"nul refused", "nul done", "insert done"}));
  // Only the value 2 is in the table, so the part of the refused text before the NUL did not run
  // either.
  EXPECT_EQ(Cli(file, "SELECT group_concat(a) FROM t"), "2\n");
}

TEST_F(SQLiteTest, ExecuteRunsEveryStatementOfATextInOrder) {
  const std::string file = MakeDb("CREATE TABLE t(a);");
  auto db = Open(file);
  // Both statements draw on the same argument list, giving 10 and 10 + 1 = 11. The comment after
  // the last semicolon holds no statement and must not count as a failure.
  db->SyncExecute("INSERT INTO t VALUES(@a0); INSERT INTO t VALUES(@a0 + 1); -- done", {Variant(10)});
  EXPECT_EQ(Cli(file, "SELECT a FROM t ORDER BY a"), "10\n11\n");
  // The first statement with result columns gives the result; the others still run.
  EXPECT_EQ(Show(db->SyncQuery("INSERT INTO t VALUES(12); SELECT count(*) AS n FROM t; DELETE FROM t", {})),
            "[1, 2, 'n', 3]");
  // The count of 3 above was taken before the DELETE: 10, 11 and the new 12. An empty table now
  // proves that the DELETE ran although the result was already settled.
  EXPECT_EQ(Cli(file, "SELECT count(*) FROM t"), "0\n");
}

TEST_F(SQLiteTest, ConnectionLifecycle) {
  auto db = std::make_shared<SQLite>();
  LogCapture log;
  EXPECT_TRUE(db->SyncQuery("SELECT 1", {}).empty());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no open connection"), 1);
  // SQLite creates a missing file but not the folders above it, so this open has to fail.
  db->InitConnection((env.Root() / "no/such/folder/x.db").string());
  EXPECT_FALSE(db->HasConnection());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SQLite.InitConnection: cannot open the database"), 1);
  const std::string fresh = (env.Root() / "fresh.db").string();
  db->InitConnection(fresh);  // made when missing
  // Fatal, because the statements below need an open connection.
  ASSERT_TRUE(db->HasConnection());
  db->SyncExecute("CREATE TABLE t(a)", {});
  db->ClearConnection();
  EXPECT_FALSE(db->HasConnection());
  EXPECT_EQ(Cli(fresh, ".tables"), "t\n");
}

TEST_F(SQLiteTest, RepeatedStatementsSeeSchemaChanges) {
  auto db = Open(MakeDb("CREATE TABLE t(a); INSERT INTO t VALUES(1);"));
  EXPECT_EQ(Show(db->SyncQuery("SELECT * FROM t", {})), "[1, 2, 'a', 1]");
  // The query text is the same before and after this change, so a statement kept from the first
  // call must not bring back its old single column. The existing row reads as nil in the new
  // column b.
  db->SyncExecute("ALTER TABLE t ADD COLUMN b", {});
  EXPECT_EQ(Show(db->SyncQuery("SELECT * FROM t", {})), "[2, 2, 'a', 'b', 1, nil]");
}

// ---- asynchronous calls ----

struct Calls {
  // The success and error callbacks share one list, so the test checks their order relative to
  // each other and not just each kind alone.
  std::vector<std::string> events;
};

TEST_F(SQLiteTest, AsyncSuccessAndFailureReachTheRightCallback) {
  const std::string file = MakeDb("CREATE TABLE t(a, b); INSERT INTO t VALUES(1, NULL);");
  auto db = Open(file);
  Calls calls;
  auto onExec = [&](const std::any& arg) { calls.events.push_back("exec ok " + Show({Arg(arg)})); };
  auto onQuery = [&](const List& result, const std::any& arg) {
    calls.events.push_back("query ok " + Show(result) + " " + Show({Arg(arg)}));
  };
  auto onError = [&](const std::string& message, const std::any& arg) {
    // Only a telling fragment of the message is kept, so the expected events do not depend on its
    // full wording.
    calls.events.push_back("error " + Show({Arg(arg)}) + (message.find("no such table") != std::string::npos ? " no such table" : "") +
                           (message.find("cannot be bound") != std::string::npos ? " not bindable" : ""));
  };
  LogCapture log;
  db->ASyncExecute(onExec, onError, Variant("w"), "INSERT INTO t VALUES(@a0, @a1)", {Variant(2), Variant("x")});
  db->ASyncQuery(onQuery, onError, Variant(7), "SELECT a, b FROM t ORDER BY a", {});
  db->ASyncQuery(onQuery, onError, Variant("q"), "SELECT * FROM missing", {});
  db->ASyncExecute(onExec, onError, Variant("e"), "INSERT INTO missing VALUES(1)", {});
  db->ASyncExecute(onExec, onError, Variant("l"), "INSERT INTO t VALUES(@a0, 0)", {Variant(List{})});
  db->ASyncExecute(nullptr, nullptr, {}, "INSERT INTO t VALUES(3, 3)", {});  // no callbacks at all
  WaitForWorker(*Vantor::ThreadWorkManager::instance());
  // Six items are queued and a frame hands back at most one, so ten frames are enough for all of
  // them.
  RunFrames(env.World(), 10);
  // A failure reports its error and then ends in the success callback, as every call does.
  EXPECT_EQ(calls.events, (std::vector<std::string>{
                              "exec ok ['w']",
                              "query ok [2, 3, 'a', 'b', 1, nil, 2, 'x'] [7]",
                              "error ['q'] no such table",
                              "query ok [] ['q']",
                              "error ['e'] no such table",
                              "exec ok ['e']",
                              "error ['l'] not bindable",
                              "exec ok ['l']",
                          }));
  // One row from the setup, one from the first insert and one from the call without callbacks make
  // 3. The insert with a list argument added nothing.
  EXPECT_EQ(Cli(file, "SELECT count(*) FROM t"), "3\n");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no such table: missing"), 2);
}

TEST_F(SQLiteTest, AsyncCallbacksComeBackOnePerFrameInOrder) {
  auto db = Open(MakeDb("CREATE TABLE t(a); INSERT INTO t VALUES(1),(2),(3);"));
  std::vector<std::pair<std::int64_t, std::int64_t>> seen;  // (frame, value)
  for (int n = 1; n <= 3; ++n) {
    db->ASyncQuery(
        [&](const List& result, const std::any& arg) {
          // The argument is a plain int here, so Arg does not apply. result[1] is the row count
          // with the header: n matching rows give n * 100 + n + 1, which is 102 for n = 1.
          seen.emplace_back(env.World().GetTime().FrameCount(), std::any_cast<int>(arg) * 100 + result[1].AsInteger());
        },
        nullptr, n, "SELECT a FROM t WHERE a <= @a0", {Variant(n)});
  }
  WaitForWorker(*Vantor::ThreadWorkManager::instance());
  RunFrames(env.World(), 5);
  // Fatal, because the lines below index into seen.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, 102);  // one row: count 2
  EXPECT_EQ(seen[1].second, 203);
  EXPECT_EQ(seen[2].second, 304);
  EXPECT_EQ(seen[1].first, seen[0].first + 1);
  EXPECT_EQ(seen[2].first, seen[1].first + 1);
}

TEST_F(SQLiteTest, CallbacksMayQueueWorkAndRunSynchronousStatements) {
  const std::string file = MakeDb("CREATE TABLE t(a);");
  auto db = Open(file);
  std::vector<std::string> events;
  db->ASyncExecute(
      [&](const std::any&) {
        events.push_back("first");
        // The count is 1 because the insert has finished on the worker before its callback runs.
        // The synchronous query also has to get the Locker from inside the callback.
        EXPECT_EQ(Show(db->SyncQuery("SELECT count(*) AS n FROM t", {})), "[1, 2, 'n', 1]");
        db->ASyncExecute([&](const std::any&) { events.push_back("second"); }, nullptr, {},
                         "INSERT INTO t VALUES(2)", {});
      },
      nullptr, {}, "INSERT INTO t VALUES(1)", {});
  // The second item exists only once the first callback has run, so its work needs another round
  // of waiting and its callback a later frame.
  for (int i = 0; i < 200 && events.size() < 2; ++i) {
    WaitForWorker(*Vantor::ThreadWorkManager::instance());
    RunFrames(env.World(), 1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Cli(file, "SELECT count(*) FROM t"), "2\n");
}

TEST_F(SQLiteTest, LockerCannotBeReplacedWhileInUse) {
  const std::string file = MakeDb("CREATE TABLE t(a);");
  auto db = Open(file);
  // Another connection (through the C API, outside our Locker) holds the database's write lock, so
  // our statement waits inside the Locker.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  std::thread writer([&] { db->SyncExecute("INSERT INTO t VALUES(1)", {}); });
  // Replacing succeeds until the writer holds the lock; then the replacement is refused.
  bool refused = false;
  // There is no direct signal that the writer has taken the lock, so the test keeps replacing it
  // until the refusal shows up in the log.
  for (int i = 0; i < 100000 && !refused; ++i) {
    SQLite::SetLocker(std::make_shared<Vantor::SQLiteLock>());
    refused = log.CountContaining(engine::LogLevel::Warning, "the lock is in use by a statement") > 0;
    if (!refused) std::this_thread::yield();
  }
  EXPECT_TRUE(refused);
  const auto inUse = SQLite::Locker();
  SQLite::SetLocker(std::make_shared<Vantor::SQLiteLock>());
  EXPECT_EQ(SQLite::Locker(), inUse);
  // This frees the database for the waiting insert. It has to come before the join, which waits
  // for that insert to end.
  sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  writer.join();
  EXPECT_EQ(Cli(file, "SELECT count(*) FROM t"), "1\n");
  // The writer has finished, so the lock is free again and a replacement is accepted. The Locker
  // is shared by the whole class, and this one stays set after the test.
  const auto replacement = std::make_shared<Vantor::SQLiteLock>();
  SQLite::SetLocker(replacement);
  EXPECT_EQ(SQLite::Locker(), replacement);
}

}  // namespace
