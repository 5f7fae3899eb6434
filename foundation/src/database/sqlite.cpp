// SQLite: the lock shared by all instances, the conversions between script values and statement
// values, and the synchronous and asynchronous calls. Statement running is in sqlite_connection.
//
// The lock registry holds the current Locker and counts, per lock, the statements that hold or wait
// for it; a replacement is accepted only while that count is 0, so two statements can never run under
// two different locks on one connection. The registry is never destroyed: a worker still finishing
// its queue at process exit keeps using it.

#include "foundation/database/sqlite.h"

#include <any>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/database/sql_thread_work_items.h"
#include "foundation/database/thread_work_manager.h"
#include "database/sqlite_connection.h"
#include "script/lua_function.h"

namespace Vantor {

namespace {

struct LockRegistry {
  std::mutex mutex;
  std::shared_ptr<SQLiteLock> current = std::make_shared<SQLiteLock>();
};

LockRegistry& Registry() {
  static LockRegistry* registry = new LockRegistry();
  return *registry;
}

}  // namespace

// Holds the current Locker from construction to destruction.
class SQLiteLockScope {
 public:
  SQLiteLockScope() {
    {
      LockRegistry& r = Registry();
      std::lock_guard guard(r.mutex);
      lock_ = r.current;
      ++lock_->users_;
    }
    lock_->mutex_.lock();
  }
  ~SQLiteLockScope() {
    lock_->mutex_.unlock();
    LockRegistry& r = Registry();
    std::lock_guard guard(r.mutex);
    --lock_->users_;
  }
  SQLiteLockScope(const SQLiteLockScope&) = delete;
  SQLiteLockScope& operator=(const SQLiteLockScope&) = delete;

 private:
  std::shared_ptr<SQLiteLock> lock_;
};

SQLite::SQLite() = default;

SQLite::~SQLite() { ClearConnection(); }

std::shared_ptr<SQLiteLock> SQLite::Locker() {
  LockRegistry& r = Registry();
  std::lock_guard guard(r.mutex);
  return r.current;
}

void SQLite::SetLocker(std::shared_ptr<SQLiteLock> lock) {
  LockRegistry& r = Registry();
  std::lock_guard guard(r.mutex);
  if (!lock) {
    engine::Log::Warning("SQLite.Locker: a null lock was ignored");
  } else if (lock != r.current && r.current->users_ > 0) {
    engine::Log::Warning("SQLite.Locker: the lock is in use by a statement; the replacement was ignored");
  } else {
    r.current = std::move(lock);
  }
}

void SQLite::InitConnection(std::string_view filename) {
  // Under the lock, unlike a plain open: a statement of this instance may be running on the worker.
  SQLiteLockScope scope;
  connection_.reset();
  std::string error;
  connection_ = detail::SqliteConnection::Open(std::string(filename), error);
  if (!connection_) engine::Log::Error("SQLite.InitConnection: " + error);
}

void SQLite::ClearConnection() {
  SQLiteLockScope scope;
  connection_.reset();
}

bool SQLite::HasConnection() const {
  SQLiteLockScope scope;
  return connection_ != nullptr;
}

SqlOutcome SQLite::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  SqlOutcome outcome;
  {
    SQLiteLockScope scope;
    outcome.error = connection_ ? connection_->Execute(sql, params) : "SQLite: no open connection";
  }
  if (!outcome.error.empty()) engine::Log::Error("SQLite execute failed: " + outcome.error);
  return outcome;
}

SqlOutcome SQLite::Query(std::string_view sql, const std::vector<SqlValue>& params) {
  SqlOutcome outcome;
  {
    SQLiteLockScope scope;
    outcome.error = connection_ ? connection_->Query(sql, params, outcome.result) : "SQLite: no open connection";
  }
  if (!outcome.error.empty()) engine::Log::Error("SQLite query failed: " + outcome.error);
  return outcome;
}

std::string SQLite::ToSqlValues(const std::vector<engine::Variant>& args, std::vector<SqlValue>& out) {
  out.clear();
  out.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const engine::Variant& v = args[i];
    switch (v.GetKind()) {
      case engine::Variant::Kind::Nil:
        out.emplace_back(std::monostate{});
        break;
      case engine::Variant::Kind::Bool:
        out.emplace_back(std::int64_t{v.AsBool() ? 1 : 0});
        break;
      case engine::Variant::Kind::Integer:
        out.emplace_back(v.AsInteger());
        break;
      case engine::Variant::Kind::Number:
        out.emplace_back(v.AsNumber());
        break;
      case engine::Variant::Kind::String:
        out.emplace_back(v.AsString());
        break;
      default:
        return "SQLite: argument @a" + std::to_string(i) + " is a " + std::string(engine::Variant::KindName(v.GetKind())) +
               ", which cannot be bound (use nil, a boolean, a number or a string)";
    }
  }
  return {};
}

void SQLite::SyncExecute(std::string_view sql, const std::vector<engine::Variant>& args) {
  std::vector<SqlValue> params;
  if (std::string error = ToSqlValues(args, params); !error.empty()) {
    engine::Log::Error("SQLite execute failed: " + error);
    return;
  }
  Execute(sql, params);
}

std::vector<engine::Variant> SQLite::SyncQuery(std::string_view sql, const std::vector<engine::Variant>& args) {
  std::vector<SqlValue> params;
  if (std::string error = ToSqlValues(args, params); !error.empty()) {
    engine::Log::Error("SQLite query failed: " + error);
    return {};
  }
  return Query(sql, params).result;
}

namespace {

template <class Item>
void Queue(std::unique_ptr<Item> item, std::shared_ptr<SQLite> self, SQLite::Failure err, std::any returnArg,
           std::string sql, const std::vector<engine::Variant>& args) {
  item->sqlite = std::move(self);
  item->err = std::move(err);
  item->returnArg = std::move(returnArg);
  item->sql = std::move(sql);
  // A value that cannot be bound fails the call through its error callback, in queue order.
  item->error = SQLite::ToSqlValues(args, item->parms);
  if (!item->error.empty()) engine::Log::Error("SQLite: " + item->error);
  ThreadWorkManager* manager = ThreadWorkManager::instance();
  if (!manager) {
    engine::Log::Error("SQLite: no ThreadWorkManager could be made; the statement was dropped: " + item->sql);
    return;
  }
  manager->AddWork(std::move(item));
}

}  // namespace

void SQLite::ASyncExecute(ExecuteSuccess suc, Failure err, std::any returnArg, std::string sql,
                          std::vector<engine::Variant> args) {
  auto item = std::make_unique<SQLThreadExecuteWorkItem>();
  item->suc = std::move(suc);
  Queue(std::move(item), shared_from_this(), std::move(err), std::move(returnArg), std::move(sql), args);
}

void SQLite::ASyncQuery(QuerySuccess suc, Failure err, std::any returnArg, std::string sql,
                        std::vector<engine::Variant> args) {
  auto item = std::make_unique<SQLThreadQueryWorkItem>();
  item->suc = std::move(suc);
  Queue(std::move(item), shared_from_this(), std::move(err), std::move(returnArg), std::move(sql), args);
}

// Script functions and values are wrapped here: callbacks as script::LuaFunction, the pass-through
// argument as a script::LuaRef inside std::any, so a table comes back as the same table.
namespace {

// The script's pass-through value back out of the item (null when none was given).
script::LuaRef ReturnArg(const std::any& arg) {
  const auto* ref = std::any_cast<script::LuaRef>(&arg);
  return ref ? *ref : script::LuaRef();
}

SQLite::ExecuteSuccess ExecuteCallback(script::LuaFunction fn) {
  if (!fn) return {};
  return [fn](const std::any& arg) { fn.Call(ReturnArg(arg)); };
}

SQLite::QuerySuccess QueryCallback(script::LuaFunction fn) {
  if (!fn) return {};
  return [fn](const std::vector<engine::Variant>& result, const std::any& arg) { fn.Call(result, ReturnArg(arg)); };
}

SQLite::Failure FailureCallback(script::LuaFunction fn) {
  if (!fn) return {};
  return [fn](const std::string& message, const std::any& arg) { fn.Call(message, ReturnArg(arg)); };
}

}  // namespace

void RegisterSQLiteLock() { engine::ClassBuilder<SQLiteLock>("SQLiteLock"); }

void RegisterSQLite() {
  using Args = std::optional<std::vector<engine::Variant>>;
  auto asyncExecute = [](SQLite& self, script::LuaFunction suc, script::LuaFunction err, script::LuaRef returnArg,
                         std::string sql, Args args) {
    self.ASyncExecute(ExecuteCallback(std::move(suc)), FailureCallback(std::move(err)), std::any(std::move(returnArg)),
                      std::move(sql), args.value_or(std::vector<engine::Variant>()));
  };
  auto syncExecute = [](SQLite& self, std::string_view sql, Args args) {
    self.SyncExecute(sql, args.value_or(std::vector<engine::Variant>()));
  };
  auto syncQuery = [](SQLite& self, std::string_view sql, Args args) {
    return self.SyncQuery(sql, args.value_or(std::vector<engine::Variant>()));
  };
  engine::ClassBuilder<SQLite>("SQLite")
      .Constructor<>()
      .Method("InitConnection", [](SQLite& self, std::string_view filename) { self.InitConnection(filename); })
      .Method("ClearConnection", [](SQLite& self) { self.ClearConnection(); })
      .Method("SyncExecute", syncExecute)
      .Method("SyncExecute1", syncExecute)
      .Method("SyncQuery", syncQuery)
      .Method("SyncQuery1", syncQuery)
      .Method("ASyncExecute", asyncExecute)
      .Method("ASyncExecute1", asyncExecute)
      .Method("ASyncQuery",
              [](SQLite& self, script::LuaFunction suc, script::LuaFunction err, script::LuaRef returnArg,
                 std::string sql, Args args) {
                self.ASyncQuery(QueryCallback(std::move(suc)), FailureCallback(std::move(err)),
                                std::any(std::move(returnArg)), std::move(sql),
                                args.value_or(std::vector<engine::Variant>()));
              })
      .StaticProperty(
          "Locker", [] { return SQLite::Locker(); },
          [](std::shared_ptr<SQLiteLock> lock) { SQLite::SetLocker(std::move(lock)); });
}

}  // namespace Vantor
