#pragma once
// One open SQLite 3 database with a small cache of prepared statements (the "one reusable command"
// of a connection: repeated statement texts are prepared once and only their parameters change).
//
// Not locked: the owner (SQLite) holds its Locker around every call. Private to the database code.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/database/sqlite.h"

namespace Vantor::detail {

class SqliteConnection {
 public:
  // Opens or creates the file; nullptr with the database's message in `error` on failure.
  static std::unique_ptr<SqliteConnection> Open(const std::string& filename, std::string& error);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs every statement of sql; the error text, or empty on success.
  std::string Execute(std::string_view sql, const std::vector<SqlValue>& params);
  // The same, collecting the flat result of the first statement that has result columns.
  std::string Query(std::string_view sql, const std::vector<SqlValue>& params, std::vector<engine::Variant>& result);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}

  // Calls onRow(stmt) for each row of each statement of sql, in order. `collect` is set to the
  // statement whose rows are wanted (first with columns) when onStatement returns true for it.
  template <class OnStatement, class OnRow>
  std::string Run(std::string_view sql, const std::vector<SqlValue>& params, OnStatement&& onStatement,
                  OnRow&& onRow);
  // Binds params to stmt's parameters; `arguments` gives each parameter's argument index (-1: none)
  // when the statement is cached, else the parameters' names are read.
  std::string Bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params, const std::vector<int>* arguments);
  std::string ErrorText(int code, std::string_view sql) const;

  // A statement ready to run: from the cache (reset after use) or prepared for this run only.
  struct Lease {
    sqlite3_stmt* stmt = nullptr;
    bool cached = false;
    const std::vector<int>* arguments = nullptr;  // of a cached statement
  };
  Lease Prepare(std::string_view text, bool wholeText, const char** tail, int* code);
  void Release(const Lease& lease);

  static constexpr std::size_t kCacheSize = 16;
  sqlite3* db_;
  // A prepared statement kept for its text, with the argument each of its parameters names
  // ("@a2" -> 2; -1 for a name that is no argument), read once when it was prepared.
  struct CachedStatement {
    std::string text;
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> arguments;
    std::size_t lastResultSize = 0;  // of the last query: the next one's list starts that large
  };
  CachedStatement* CachedEntry(sqlite3_stmt* stmt);
  // Most recently used first.
  std::vector<CachedStatement> cache_;
};

}  // namespace Vantor::detail
