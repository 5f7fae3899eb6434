#pragma once
// The asynchronous database statements of SQLite, as worker items: Work runs the statement on the
// worker thread, Finish reports it on the main thread.
//
// Finish: when `error` is set (the statement failed, the arguments could not be bound, or the work
// threw), err(error, returnArg) runs first; then suc runs in every case (a query with what was read
// so far), so a caller that passes only suc still hears back. Empty callbacks are skipped.
// Threads: constructed and finished on the main thread; Work on the worker. `parms` and `res` hold
// plain values only, so nothing the worker touches belongs to the main thread.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_variant.h"
#include "foundation/database/sqlite.h"
#include "foundation/database/thread_work_item.h"

namespace Vantor {

// The part both items share.
class SQLThreadWorkItem : public ThreadWorkItem {
 public:
  std::shared_ptr<SQLite> sqlite;
  std::string sql;
  std::vector<SqlValue> parms;
  SQLite::Failure err;
  // The failure text; empty unless the statement failed. Set before queueing when the arguments
  // could not be converted (Work then runs nothing).
  std::string error;
  // Main-thread data (a script value): released by DropCallbacks when the callbacks will not run.
  std::any returnArg;

  void OnWorkFailed(const std::string& message) override { error = message; }
  void DropCallbacks() override;

 protected:
  // Runs err when `error` is set.
  void ReportError();
};

class SQLThreadExecuteWorkItem final : public SQLThreadWorkItem {
 public:
  SQLThreadExecuteWorkItem();
  SQLite::ExecuteSuccess suc;

  void Work(std::any& arg);
  void Finish();
  void DropCallbacks() override;
};

class SQLThreadQueryWorkItem final : public SQLThreadWorkItem {
 public:
  SQLThreadQueryWorkItem();
  SQLite::QuerySuccess suc;
  std::vector<engine::Variant> res;

  void Work(std::any& arg);
  void Finish();
  void DropCallbacks() override;
};

}  // namespace Vantor
