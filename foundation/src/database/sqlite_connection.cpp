// Statement running on the SQLite C API. A statement text may hold several statements; each is
// prepared, bound by name, stepped to its end and reset or finalised, in order. A text that is a
// single statement is kept prepared in a small most-recently-used cache, which is what makes a
// repeated insert cost little more than a bind and a step.

#include "database/sqlite_connection.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Vantor::detail {

namespace {

constexpr std::size_t kSqlInMessages = 500;
// As long as a data provider's default command timeout: another connection's write lock is waited for.
constexpr int kBusyTimeoutMs = 30000;

bool OnlySpaceOrSemicolons(const char* p, const char* end) {
  for (; p < end; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
  return true;
}

// "@a12", ":a12" or "$a12" -> 12.
std::optional<std::size_t> ArgumentIndex(const char* name) {
  if (!name || (name[0] != '@' && name[0] != ':' && name[0] != '$') || name[1] != 'a') return std::nullopt;
  const char* digits = name + 2;
  std::size_t n = 0, count = 0;
  for (const char* d = digits; *d; ++d, ++count) {
    if (*d < '0' || *d > '9' || count >= 9) return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(*d - '0');
  }
  if (count == 0) return std::nullopt;
  return n;
}

engine::Variant ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      return std::string(blob ? blob : "", blob ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)) : 0);
    }
    default:
      return {};
  }
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& filename, std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(filename.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open the database '" + filename + "': " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() {
  for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

std::string SqliteConnection::ErrorText(int code, std::string_view sql) const {
  std::string text = "SQLite error " + std::to_string(code) + " (" + sqlite3_errstr(code) + "): " + sqlite3_errmsg(db_);
  text += " in \"";
  text += sql.substr(0, kSqlInMessages);
  if (sql.size() > kSqlInMessages) text += "...";
  text += "\"";
  return text;
}

SqliteConnection::Lease SqliteConnection::Prepare(std::string_view text, bool wholeText, const char** tail, int* code) {
  *code = SQLITE_OK;
  if (wholeText) {
    auto hit = std::find_if(cache_.begin(), cache_.end(), [&](const auto& e) { return e.first == text; });
    if (hit != cache_.end()) {
      std::rotate(cache_.begin(), hit, hit + 1);
      *tail = text.data() + text.size();
      return {cache_.front().second, true};
    }
  }
  sqlite3_stmt* stmt = nullptr;
  *code = sqlite3_prepare_v2(db_, text.data(), static_cast<int>(text.size()), &stmt, tail);
  if (*code != SQLITE_OK) return {};
  const char* end = text.data() + text.size();
  if (!stmt || !wholeText || !OnlySpaceOrSemicolons(*tail, end)) return {stmt, false};
  if (cache_.size() >= kCacheSize) {
    sqlite3_finalize(cache_.back().second);
    cache_.pop_back();
  }
  cache_.insert(cache_.begin(), {std::string(text), stmt});
  *tail = end;
  return {stmt, true};
}

void SqliteConnection::Release(const Lease& lease) {
  if (!lease.stmt) return;
  if (lease.cached) {
    sqlite3_reset(lease.stmt);
    sqlite3_clear_bindings(lease.stmt);
  } else {
    sqlite3_finalize(lease.stmt);
  }
}

std::string SqliteConnection::Bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    const std::optional<std::size_t> index = ArgumentIndex(name);
    if (!index || *index >= params.size()) {
      return std::string("Insufficient parameters supplied to the command: no argument for '") +
             (name ? name : "?" + std::to_string(i)) + "' (" + std::to_string(params.size()) + " given)";
    }
    const SqlValue& value = params[*index];
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
      rc = sqlite3_bind_null(stmt, i);
    } else if (const auto* n = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(stmt, i, *n);
    } else if (const auto* d = std::get_if<double>(&value)) {
      rc = sqlite3_bind_double(stmt, i, *d);
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = sqlite3_bind_text64(stmt, i, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) return ErrorText(rc, sqlite3_sql(stmt));
  }
  return {};
}

template <class OnStatement, class OnRow>
std::string SqliteConnection::Run(std::string_view sql, const std::vector<SqlValue>& params, OnStatement&& onStatement,
                                  OnRow&& onRow) {
  // SQLite stops reading at a NUL byte and hands back no statement without moving on: the text after
  // one would never run (and the loop below would never end).
  if (const std::size_t nul = sql.find('\0'); nul != std::string_view::npos) {
    const std::string_view before = sql.substr(0, std::min(nul, kSqlInMessages));
    return "SQLite: the SQL text holds a NUL byte at offset " + std::to_string(nul) +
           "; it is refused, as the text after it would never run, in \"" + std::string(before) + "\"";
  }
  const char* p = sql.data();
  const char* end = p + sql.size();
  bool whole = true;
  while (p < end) {
    const char* tail = end;
    int code = SQLITE_OK;
    const Lease lease = Prepare(std::string_view(p, static_cast<std::size_t>(end - p)), whole, &tail, &code);
    whole = false;
    if (code != SQLITE_OK) return ErrorText(code, sql);
    if (!lease.stmt) {  // only a comment or spaces were left
      p = tail;
      continue;
    }
    std::string error = Bind(lease.stmt, params);
    if (error.empty()) {
      // The columns are read after the first step: a schema change re-prepares the statement
      // there, and "SELECT *" may then have other columns.
      bool first = true;
      bool wanted = false;
      for (;;) {
        const int rc = sqlite3_step(lease.stmt);
        if (first && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
          wanted = onStatement(lease.stmt);
          first = false;
        }
        if (rc == SQLITE_ROW) {
          if (wanted) onRow(lease.stmt);
          continue;
        }
        if (rc != SQLITE_DONE) error = ErrorText(rc, sql);
        break;
      }
    }
    Release(lease);
    if (!error.empty()) return error;
    p = tail;
  }
  return {};
}

std::string SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
  return Run(sql, params, [](sqlite3_stmt*) { return false; }, [](sqlite3_stmt*) {});
}

std::string SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& params,
                                    std::vector<engine::Variant>& result) {
  result.clear();
  bool haveColumns = false;
  int columns = 0;
  std::int64_t rows = 0;
  std::string error = Run(
      sql, params,
      [&](sqlite3_stmt* stmt) {
        if (haveColumns || sqlite3_column_count(stmt) == 0) return false;
        haveColumns = true;
        columns = sqlite3_column_count(stmt);
        result.emplace_back(static_cast<std::int64_t>(columns));
        result.emplace_back(std::int64_t{0});  // the row count, set at the end
        for (int c = 0; c < columns; ++c) {
          const char* name = sqlite3_column_name(stmt, c);
          result.emplace_back(std::string(name ? name : ""));
        }
        return true;
      },
      [&](sqlite3_stmt* stmt) {
        for (int c = 0; c < columns; ++c) result.push_back(ColumnValue(stmt, c));
        ++rows;
      });
  if (!error.empty()) {
    result.clear();
    return error;
  }
  if (!haveColumns) {
    result = {engine::Variant(std::int64_t{0}), engine::Variant(std::int64_t{1})};
  } else {
    result[1] = engine::Variant(rows + 1);
  }
  return {};
}

}  // namespace Vantor::detail
