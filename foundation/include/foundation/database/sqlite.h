#pragma once
// SQLite: the scripts' database helper. One instance holds one open connection to a database file and
// runs statements synchronously (on the calling thread) or asynchronously (as work items on the
// worker of ThreadWorkManager, results handed back on the main thread one per frame).
//
// Statements refer to their arguments by name: args[i] is bound to "@a<i>" ("@a0", "@a1", ...;
// ":a<i>" and "$a<i>" name the same argument). Values are always bound, never spliced into the text;
// a statement naming a parameter that has no argument fails. Arguments may be nil, booleans (0/1),
// numbers and strings; tables, objects and functions are refused (the call fails).
//
// Query result (one flat list, as scripts receive it, 0-based here):
//   [0] F, the number of columns       [1] the number of rows plus one
//   [2 .. F+1] the column names        [F+2 ..] the values row after row, F per row
// Values are integers, reals, strings (text and blobs) or nil for a database NULL (rows holding a
// NULL are kept). A text of several statements runs them in order; the first that has result columns
// gives the result.
//
// Failures (bad SQL, missing table, a database error, no connection): logged as an engine error with
// the database's full message. A synchronous query then returns an empty list, a synchronous execute
// returns normally; an asynchronous call runs its error callback err(message, returnArg) and then
// its success callback (a query with the rows read so far).
//
// Locking: Locker() is one lock shared by every instance; each statement, InitConnection and
// ClearConnection hold it from start to end, so one connection is never used by two threads at once
// and a synchronous statement on the main thread waits for an asynchronous one in progress. The lock
// may be replaced only while no statement holds or waits for it (otherwise the replacement is ignored
// with a warning).
//
// Ownership: the asynchronous calls keep the instance alive until their work is done, so they need it
// owned by a std::shared_ptr (as scripts own it). Destroying the instance closes the
// connection.
// Threads: synchronous calls on any thread; asynchronous calls and their callbacks on the main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/type_variant.h"

namespace Vantor {

namespace detail {
class SqliteConnection;
}

// A parameter value in SQLite's storage classes (blobs travel as strings of bytes).
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// What a statement gave: the error text (empty on success) and, for a query, the flat result. The
// result holds only nil, integers, numbers and strings, which any thread may make and destroy.
struct SqlOutcome {
  std::string error;
  std::vector<engine::Variant> result;
};

// The lock shared by every SQLite instance (see Locker above). Opaque to scripts.
class SQLiteLock {
 public:
  SQLiteLock() = default;
  SQLiteLock(const SQLiteLock&) = delete;
  SQLiteLock& operator=(const SQLiteLock&) = delete;

 private:
  friend class SQLite;
  friend class SQLiteLockScope;
  std::mutex mutex_;
  int users_ = 0;  // statements holding or waiting for the lock; guarded by the lock registry
};

class SQLite : public std::enable_shared_from_this<SQLite> {
 public:
  // returnArg is the caller's value, handed back untouched (a script's value stays that value).
  using ExecuteSuccess = std::function<void(const std::any& returnArg)>;
  using QuerySuccess = std::function<void(const std::vector<engine::Variant>& result, const std::any& returnArg)>;
  using Failure = std::function<void(const std::string& message, const std::any& returnArg)>;

  // No connection yet.
  SQLite();
  ~SQLite();
  SQLite(const SQLite&) = delete;
  SQLite& operator=(const SQLite&) = delete;

  // Opens (creating when missing) the database file; a connection opened before is closed first.
  // A failure is logged as an error; the instance then has no connection.
  void InitConnection(std::string_view filename);
  // Closes the connection (nothing to do when there is none).
  void ClearConnection();
  bool HasConnection() const;

  // Runs a statement text for its effects (rows it returns are ignored).
  void SyncExecute(std::string_view sql, const std::vector<engine::Variant>& args);
  void SyncExecute1(std::string_view sql, const std::vector<engine::Variant>& args) { SyncExecute(sql, args); }
  // Runs a statement text and returns the flat result (empty after a failure).
  std::vector<engine::Variant> SyncQuery(std::string_view sql, const std::vector<engine::Variant>& args);
  std::vector<engine::Variant> SyncQuery1(std::string_view sql, const std::vector<engine::Variant>& args) {
    return SyncQuery(sql, args);
  }

  // Queue the statement on ThreadWorkManager::instance() (created when missing) and return at once.
  // On the main thread, in the order queued and at most one per frame: after a failure
  // err(message, returnArg), then in every case suc(returnArg). Empty callbacks are skipped.
  void ASyncExecute(ExecuteSuccess suc, Failure err, std::any returnArg, std::string sql,
                    std::vector<engine::Variant> args);
  void ASyncExecute1(ExecuteSuccess suc, Failure err, std::any returnArg, std::string sql,
                     std::vector<engine::Variant> args) {
    ASyncExecute(std::move(suc), std::move(err), std::move(returnArg), std::move(sql), std::move(args));
  }
  void ASyncQuery(QuerySuccess suc, Failure err, std::any returnArg, std::string sql,
                  std::vector<engine::Variant> args);

  static std::shared_ptr<SQLiteLock> Locker();
  static void SetLocker(std::shared_ptr<SQLiteLock> lock);

  // ---- for the work items (any thread) ----
  // Run a statement under Locker with values already converted; the failure is logged here.
  SqlOutcome Execute(std::string_view sql, const std::vector<SqlValue>& params);
  SqlOutcome Query(std::string_view sql, const std::vector<SqlValue>& params);

  // Script arguments as statement values: the error text when one cannot be bound (a table, an
  // object, a function), else empty. Main thread (engine objects in a Variant are main-thread data).
  static std::string ToSqlValues(const std::vector<engine::Variant>& args, std::vector<SqlValue>& out);

 private:
  // Connection access happens only with Locker held; the pointer itself too.
  std::unique_ptr<detail::SqliteConnection> connection_;
};

}  // namespace Vantor
