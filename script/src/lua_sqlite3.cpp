// "lsqlite3": SQLite databases for scripts, on the SQLite C API, with the usual module surface.
//
//   local sqlite3 = require("lsqlite3")
//   local db = sqlite3.open(path)            -- or sqlite3.open_memory(); nil, code, message on failure
//   db:exec("CREATE TABLE t(a, b)")          -- result code (sqlite3.OK ...); exec(sql, fn, udata) calls
//                                            -- fn(udata, ncols, values, names) per row, non-zero aborts
//   local stmt = db:prepare("INSERT INTO t VALUES (?, :b)")   -- nil, code, message on failure
//   stmt:bind(1, 10); stmt:bind_names({b = "x"}); stmt:bind_values(1, "x")
//   stmt:step()                               -- sqlite3.ROW / sqlite3.DONE / an error code
//   stmt:get_value(0), get_values(), get_named_values(), get_names(), columns(), reset(), finalize()
//   for row in db:rows(sql) do ... end        -- row[1] ...; nrows: row.name; urows: the values
//   db:errcode(), db:errmsg(), db:changes(), db:total_changes(), db:last_insert_rowid(), db:close()
//
// Values: numbers with no fraction bind as 64-bit integers, others as doubles; booleans as 1 / 0;
// strings as text (bind_blob for binary); nil as NULL. Integer columns come back as numbers.
// Values only ever reach SQL through sqlite3_bind_*; the only SQL text run is what scripts pass.
//
// Misuse (a closed database, a finalised statement, wrong argument types) raises a Lua error with
// Lua's wording; SQL failures are result codes, as in SQLite.
//
// This file is written in C style on purpose: its functions raise Lua errors by long jump, so none of
// them holds a C++ object with a destructor. Statements keep their database's userdata alive (in
// their environment table); closing a database finalises its statements, which then read as closed.

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include <lua.hpp>

#include "script/native_modules.h"

namespace {

// Registry names of the two metatables. NewMetatable creates them, the code that makes a userdata
// attaches them, and luaL_checkudata compares against them before a box is cast, so passing a
// statement where a database is expected raises a type error instead of misreading memory.
const char kDbType[] = "vantor.lsqlite3.db";
const char kStmtType[] = "vantor.lsqlite3.stmt";

struct DbBox {
  sqlite3* db;  // null once closed
};

// The box holds no flag for a closed database: stmt can still hold an old pointer after CloseDb
// has finalised the statement. Test it through StmtOpen before handing it to SQLite.
struct StmtBox {
  sqlite3_stmt* stmt;  // null once finalised
  DbBox* owner;        // kept alive through the statement's environment
};

// ---- access ----

DbBox* CheckDb(lua_State* L, int index) {
  DbBox* d = static_cast<DbBox*>(luaL_checkudata(L, index, kDbType));
  if (!d->db) luaL_error(L, "attempt to use a closed sqlite database");
  return d;
}

// Both tests are needed. CloseDb finalises statements through the connection without visiting
// their boxes, so after db:close() a box keeps a non-null stmt that no longer exists, and only
// owner->db tells. Reading owner is valid because the statement's environment keeps that userdata
// alive.
bool StmtOpen(const StmtBox* s) { return s->stmt && s->owner->db; }

StmtBox* CheckStmt(lua_State* L, int index) {
  StmtBox* s = static_cast<StmtBox*>(luaL_checkudata(L, index, kStmtType));
  if (!StmtOpen(s)) luaL_error(L, "attempt to use a finalized sqlite statement");
  return s;
}

// Columns count from 0, as in SQLite: with 2 columns, 0 and 1 pass and 2 raises. A statement that
// returns no columns, such as a plain INSERT, rejects every index. luaL_argerror does not return.
int CheckColumn(lua_State* L, StmtBox* s, int arg) {
  const int n = luaL_checkint(L, arg);
  if (n < 0 || n >= sqlite3_column_count(s->stmt))
    luaL_argerror(L, arg, "column index out of range");
  return n;
}

// Pushes exactly one value, nil for NULL, so callers can rely on the stack depth. The type is
// asked first because reading a column as another type may convert it. Text and blobs are pushed
// with their byte count, so embedded zero bytes survive.
void PushColumn(lua_State* L, sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    // A Lua number is a double, exact for integers up to 2^53: 9007199254740993 arrives as
    // 9007199254740992.
    case SQLITE_INTEGER: lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(stmt, column))); break;
    case SQLITE_FLOAT: lua_pushnumber(L, sqlite3_column_double(stmt, column)); break;
    case SQLITE_TEXT:
      lua_pushlstring(L, reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                      static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
      break;
    case SQLITE_BLOB:
      lua_pushlstring(L, static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                      static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
      break;
    default: lua_pushnil(L); break;
  }
}

// Binds the Lua value at `index` to parameter `param`; returns SQLite's code.
int BindValue(lua_State* L, sqlite3_stmt* stmt, int param, int index) {
  switch (lua_type(L, index)) {
    // An absent argument counts as nil, so stmt:bind(1) with no value binds NULL.
    case LUA_TNONE:
    case LUA_TNIL: return sqlite3_bind_null(stmt, param);
    case LUA_TBOOLEAN: return sqlite3_bind_int(stmt, param, lua_toboolean(L, index) ? 1 : 0);
    case LUA_TNUMBER: {
      const lua_Number n = lua_tonumber(L, index);
      // The upper bound is strict because 2^63 is a valid double but does not fit a signed 64-bit
      // integer, and the cast would be undefined. So 3.0 binds as integer 3, while 2.5, 1e19 and
      // infinity go on as doubles. NaN is not equal to its floor and takes the double path too.
      if (n == std::floor(n) && n >= -9223372036854775808.0 && n < 9223372036854775808.0)
        return sqlite3_bind_int64(stmt, param, static_cast<sqlite3_int64>(n));
      return sqlite3_bind_double(stmt, param, n);
    }
    case LUA_TSTRING: {
      size_t len = 0;
      const char* text = lua_tolstring(L, index, &len);
      // SQLITE_TRANSIENT makes SQLite take its own copy. The Lua string may be collected once this
      // call returns, long before the statement is stepped.
      return sqlite3_bind_text(stmt, param, text, static_cast<int>(len), SQLITE_TRANSIENT);
    }
    default:
      return luaL_argerror(L, index, lua_pushfstring(L, "cannot bind a %s value", luaL_typename(L, index)));
  }
}

// ---- module functions ----

int PushNewDb(lua_State* L, const char* filename) {
  // Shared by open and open_memory. Leaves one database userdata, or nil, code, message, and
  // returns how many values that is.
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(filename, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    // The message belongs to the connection, so it is copied into Lua before the close below.
    // SQLite usually gives a handle even when opening fails, and that handle must be closed; when
    // there is none, the text comes from the code alone and closing null does nothing.
    lua_pushstring(L, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return 3;
  }
  // Keeps result codes to the primary set, which is what kConstants exposes. A broken UNIQUE rule
  // then yields 19, equal to sqlite3.CONSTRAINT, rather than the extended 2067.
  sqlite3_extended_result_codes(db, 0);
  DbBox* d = static_cast<DbBox*>(lua_newuserdata(L, sizeof(DbBox)));
  // The field is filled before the metatable is attached, because from then on __gc may run on the
  // box and reads it.
  d->db = db;
  luaL_getmetatable(L, kDbType);
  lua_setmetatable(L, -2);
  return 1;
}

int ModOpen(lua_State* L) { return PushNewDb(L, luaL_checkstring(L, 1)); }
int ModOpenMemory(lua_State* L) { return PushNewDb(L, ":memory:"); }
int ModVersion(lua_State* L) {
  lua_pushstring(L, sqlite3_libversion());
  return 1;
}
int ModComplete(lua_State* L) {
  lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)));
  return 1;
}

// ---- database ----

void FinaliseAll(sqlite3* db) {
  while (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr)) sqlite3_finalize(stmt);
}

// Can be called repeatedly: the second call finds db null and reports OK. This lets an explicit
// close be followed by the collector's DbGc.
int CloseDb(DbBox* d) {
  if (!d->db) return SQLITE_OK;
  // Goes before the close, while the connection can still list its statements. It also takes the
  // one ExecWithCallback is stepping, which has no box.
  FinaliseAll(d->db);
  const int rc = sqlite3_close_v2(d->db);
  d->db = nullptr;
  return rc;
}

// Uses luaL_checkudata rather than CheckDb, so closing an already closed database returns OK
// instead of raising.
int DbClose(lua_State* L) {
  DbBox* d = static_cast<DbBox*>(luaL_checkudata(L, 1, kDbType));
  lua_pushinteger(L, CloseDb(d));
  return 1;
}

int DbGc(lua_State* L) {
  CloseDb(static_cast<DbBox*>(luaL_checkudata(L, 1, kDbType)));
  return 0;
}

int DbIsOpen(lua_State* L) {
  lua_pushboolean(L, static_cast<DbBox*>(luaL_checkudata(L, 1, kDbType))->db != nullptr);
  return 1;
}

int DbToString(lua_State* L) {
  DbBox* d = static_cast<DbBox*>(luaL_checkudata(L, 1, kDbType));
  if (d->db)
    lua_pushfstring(L, "sqlite database (%p)", static_cast<void*>(d->db));
  else
    lua_pushliteral(L, "sqlite database (closed)");
  return 1;
}

// The code and message belong to the connection, not to one statement, so a later call on the same
// database can replace them. Scripts should read them straight after the failure.
int DbErrcode(lua_State* L) {
  lua_pushinteger(L, sqlite3_errcode(CheckDb(L, 1)->db));
  return 1;
}
int DbErrmsg(lua_State* L) {
  lua_pushstring(L, sqlite3_errmsg(CheckDb(L, 1)->db));
  return 1;
}
int DbChanges(lua_State* L) {
  lua_pushinteger(L, sqlite3_changes(CheckDb(L, 1)->db));
  return 1;
}
int DbTotalChanges(lua_State* L) {
  lua_pushinteger(L, sqlite3_total_changes(CheckDb(L, 1)->db));
  return 1;
}
int DbLastInsertRowid(lua_State* L) {
  // Row ids are 64-bit, while lua_Integer can be narrower on some platforms, so the value goes
  // through lua_Number.
  lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(CheckDb(L, 1)->db)));
  return 1;
}
// The timeout is in milliseconds; zero or less turns waiting off, and a locked database then
// reports BUSY at once.
int DbBusyTimeout(lua_State* L) {
  lua_pushinteger(L, sqlite3_busy_timeout(CheckDb(L, 1)->db, luaL_checkint(L, 2)));
  return 1;
}

// Prepares one statement of `sql` as a statement object tied to the database at index 1.
// Returns its box on top, or pushes nil, code, message and returns null.
StmtBox* PushNewStmt(lua_State* L, DbBox* d, const char* sql, size_t len, const char** tail) {
  // Only the first statement in sql is compiled. Both callers pass a null tail, so text after it
  // is not run.
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(d->db, sql, static_cast<int>(len), &stmt, tail);
  if (rc != SQLITE_OK) {
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, sqlite3_errmsg(d->db));
    return nullptr;
  }
  StmtBox* s = static_cast<StmtBox*>(lua_newuserdata(L, sizeof(StmtBox)));
  s->stmt = stmt;
  s->owner = d;
  luaL_getmetatable(L, kStmtType);
  lua_setmetatable(L, -2);
  // The environment table holds the database userdata in slot 1, which is what keeps owner valid.
  // It is taken from stack index 1, so each caller must have the database there.
  lua_createtable(L, 1, 0);
  lua_pushvalue(L, 1);
  lua_rawseti(L, -2, 1);
  lua_setfenv(L, -2);
  return s;
}

int DbPrepare(lua_State* L) {
  DbBox* d = CheckDb(L, 1);
  size_t len = 0;
  const char* sql = luaL_checklstring(L, 2, &len);
  if (!PushNewStmt(L, d, sql, len, nullptr)) return 3;
  // SQL that holds no statement (blank, a comment) prepares to nothing.
  if (!static_cast<StmtBox*>(lua_touserdata(L, -1))->stmt) {
    // The empty box stays on the stack under these three values and is not returned. Its stmt is
    // null, so collecting it later does nothing.
    lua_pushnil(L);
    lua_pushinteger(L, SQLITE_MISUSE);
    lua_pushliteral(L, "no SQL statement");
    return 3;
  }
  return 1;
}

// exec with a callback: statement by statement, calling the script per row under pcall so that a
// failing callback never unwinds past a live statement.
int ExecWithCallback(lua_State* L, DbBox* d, const char* sql) {
  // The text is read through a raw pointer across callbacks. It stays valid because the SQL string
  // remains in stack slot 2 of DbExec for the whole call.
  const char* rest = sql;
  while (rest && *rest) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(d->db, rest, -1, &stmt, &tail);
    // Statements that ran before the failing one keep their effect; nothing here rolls them back.
    if (rc != SQLITE_OK) return rc;
    // Advances before the blank check, so the continue below moves on to the next statement or
    // ends the loop.
    rest = tail;
    if (!stmt) continue;  // blank or a comment
    const int ncols = sqlite3_column_count(stmt);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      // DbExec has fixed the stack at four slots: 3 is the callback and 4 its user data. The
      // copies are consumed by lua_pcall, leaving the originals for the next row.
      lua_pushvalue(L, 3);
      lua_pushvalue(L, 4);
      lua_pushinteger(L, ncols);
      lua_createtable(L, ncols, 0);
      lua_createtable(L, ncols, 0);
      for (int i = 0; i < ncols; ++i) {
        // Each value is read as text, so the callback gets the integer 1 as "1". NULL gives a null
        // pointer and becomes nil, a hole in the values table; ncols tells the callback the real
        // width.
        const unsigned char* text = sqlite3_column_text(stmt, i);
        if (text)
          lua_pushstring(L, reinterpret_cast<const char*>(text));
        else
          lua_pushnil(L);
        // With the value on top, the names table is at -2 and the values table at -3. Once the
        // value is stored, the column name takes its place and goes to -2.
        lua_rawseti(L, -3, i + 1);
        lua_pushstring(L, sqlite3_column_name(stmt, i));
        lua_rawseti(L, -2, i + 1);
      }
      const int failed = lua_pcall(L, 4, 1, 0);
      // A callback that closed the database has finalised this statement with all the others.
      const bool closed = d->db == nullptr;
      if (failed) {
        // The statement has no box and so no __gc; each way out of this loop must finalise it
        // unless the close already did. Finalising it a second time would touch freed memory.
        if (!closed) sqlite3_finalize(stmt);
        // The callback's own error value is still on top and is raised again unchanged.
        return lua_error(L);
      }
      if (closed) return luaL_error(L, "the sqlite database was closed by its exec callback");
      // A callback that returns nothing, nil or a boolean means carry on; lua_pcall pads a missing
      // result with nil.
      const int stop = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : 0;
      lua_pop(L, 1);
      if (stop != 0) {
        sqlite3_finalize(stmt);
        return SQLITE_ABORT;
      }
    }
    sqlite3_finalize(stmt);
    // rc still holds the code of the last step, DONE on success. Anything else stops the script's
    // remaining statements.
    if (rc != SQLITE_DONE) return rc;
  }
  return SQLITE_OK;
}

int DbExec(lua_State* L) {
  DbBox* d = CheckDb(L, 1);
  const char* sql = luaL_checkstring(L, 2);
  int rc;
  if (lua_isnoneornil(L, 3)) {
    rc = sqlite3_exec(d->db, sql, nullptr, nullptr, nullptr);
  } else {
    luaL_checktype(L, 3, LUA_TFUNCTION);
    // Drops extra arguments and fills a missing user data with nil, so slots 3 and 4 both exist
    // for ExecWithCallback.
    lua_settop(L, 4);
    rc = ExecWithCallback(L, d, sql);
  }
  lua_pushinteger(L, rc);
  return 1;
}

// ---- rows ----

enum RowShape { kArray = 0, kNamed = 1, kUnpacked = 2 };

int PushRow(lua_State* L, sqlite3_stmt* stmt, int shape) {
  // sqlite3_data_count is 0 when no row is current. Before the first step, or after DONE, the
  // result is therefore an empty table or, unpacked, no values at all.
  const int n = sqlite3_data_count(stmt);
  if (shape == kUnpacked) {
    // A row can have more columns than the free stack slots Lua guarantees to a C function, so
    // room is reserved first.
    luaL_checkstack(L, n, "too many columns");
    for (int i = 0; i < n; ++i) PushColumn(L, stmt, i);
    return n;
  }
  lua_createtable(L, shape == kArray ? n : 0, shape == kNamed ? n : 0);
  for (int i = 0; i < n; ++i) {
    if (shape == kNamed) {
      lua_pushstring(L, sqlite3_column_name(stmt, i));
      PushColumn(L, stmt, i);
      // Columns that share a name share a field, and the last one wins: SELECT 1 AS a, 2 AS a
      // gives row.a == 2. A NULL column leaves no field.
      lua_rawset(L, -3);
    } else {
      PushColumn(L, stmt, i);
      // Column 0 goes to row[1]. NULL columns leave holes, so the length operator is not a
      // reliable column count.
      lua_rawseti(L, -2, i + 1);
    }
  }
  return 1;
}

// Iterator step; upvalues: the statement, the row shape, whether the statement is the iterator's
// own (finalised at the end) or the script's (reset at the end).
int RowsStep(lua_State* L) {
  // No type check is needed: upvalues cannot be set by the call's arguments, and PushIterator is
  // given only statement boxes.
  StmtBox* s = static_cast<StmtBox*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int shape = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  const bool own = lua_toboolean(L, lua_upvalueindex(3)) != 0;
  // Returning nothing ends the for loop. This covers a loop body that closed the database or
  // finalised the statement, and rows() on SQL that holds no statement.
  if (!StmtOpen(s)) return 0;
  const int rc = sqlite3_step(s->stmt);
  if (rc == SQLITE_ROW) return PushRow(L, s->stmt, shape);
  sqlite3* db = s->owner->db;
  if (rc == SQLITE_DONE) {
    // An owned statement is finalised as soon as the rows run out, without waiting for the
    // collector. If the script breaks out of the loop early, StmtGc does it later.
    if (own) {
      sqlite3_finalize(s->stmt);
      // Must follow the finalise, so that another call of the iterator or the later __gc sees a
      // finished statement.
      s->stmt = nullptr;
    } else {
      sqlite3_reset(s->stmt);
    }
    return 0;
  }
  // The message is copied before the statement is finalised or reset, since those calls also work
  // on the connection whose error text this is.
  lua_pushstring(L, sqlite3_errmsg(db));
  if (own) {
    sqlite3_finalize(s->stmt);
    s->stmt = nullptr;
  } else {
    sqlite3_reset(s->stmt);
  }
  return lua_error(L);
}

// The upvalue order must match RowsStep. Holding the statement as an upvalue keeps it alive during
// the loop, and through its environment the database too, even if the script drops both.
void PushIterator(lua_State* L, int stmtIndex, int shape, bool own) {
  lua_pushvalue(L, stmtIndex);
  lua_pushinteger(L, shape);
  lua_pushboolean(L, own);
  lua_pushcclosure(L, &RowsStep, 3);
}

int DbRowsShaped(lua_State* L, int shape) {
  DbBox* d = CheckDb(L, 1);
  size_t len = 0;
  const char* sql = luaL_checklstring(L, 2, &len);
  if (!PushNewStmt(L, d, sql, len, nullptr)) return lua_error(L);  // the message on top is the error
  PushIterator(L, lua_gettop(L), shape, true);
  return 1;
}
int DbRows(lua_State* L) { return DbRowsShaped(L, kArray); }
int DbNrows(lua_State* L) { return DbRowsShaped(L, kNamed); }
int DbUrows(lua_State* L) { return DbRowsShaped(L, kUnpacked); }

// ---- statements ----

int StmtFinalize(lua_State* L) {
  StmtBox* s = static_cast<StmtBox*>(luaL_checkudata(L, 1, kStmtType));
  int rc = SQLITE_OK;
  if (StmtOpen(s)) rc = sqlite3_finalize(s->stmt);
  s->stmt = nullptr;
  lua_pushinteger(L, rc);
  return 1;
}

// When the database was closed first, the statement is already gone, and StmtOpen keeps this from
// finalising it again.
int StmtGc(lua_State* L) {
  StmtBox* s = static_cast<StmtBox*>(luaL_checkudata(L, 1, kStmtType));
  if (StmtOpen(s)) sqlite3_finalize(s->stmt);
  s->stmt = nullptr;
  return 0;
}

int StmtIsOpen(lua_State* L) {
  lua_pushboolean(L, StmtOpen(static_cast<StmtBox*>(luaL_checkudata(L, 1, kStmtType))));
  return 1;
}

int StmtToString(lua_State* L) {
  StmtBox* s = static_cast<StmtBox*>(luaL_checkudata(L, 1, kStmtType));
  if (StmtOpen(s))
    lua_pushfstring(L, "sqlite statement (%p)", static_cast<void*>(s->stmt));
  else
    lua_pushliteral(L, "sqlite statement (finalized)");
  return 1;
}

// Errors come back as codes, not as Lua errors; only a finished statement or a wrong type raises.
int StmtStep(lua_State* L) {
  lua_pushinteger(L, sqlite3_step(CheckStmt(L, 1)->stmt));
  return 1;
}
// Rewinds the statement but keeps its bound values; clear_bindings is the call that sets them back
// to NULL.
int StmtReset(lua_State* L) {
  lua_pushinteger(L, sqlite3_reset(CheckStmt(L, 1)->stmt));
  return 1;
}
int StmtClearBindings(lua_State* L) {
  lua_pushinteger(L, sqlite3_clear_bindings(CheckStmt(L, 1)->stmt));
  return 1;
}
int StmtColumns(lua_State* L) {
  lua_pushinteger(L, sqlite3_column_count(CheckStmt(L, 1)->stmt));
  return 1;
}
// The row id is the connection's, so an insert made through another statement of the same database
// shows here as well.
int StmtLastInsertRowid(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(s->owner->db)));
  return 1;
}

// Parameters count from 1, unlike columns. A statement that has been stepped must be reset before
// binding, or SQLite answers MISUSE.
int StmtBind(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  const int param = luaL_checkint(L, 2);
  if (param < 1 || param > sqlite3_bind_parameter_count(s->stmt)) luaL_argerror(L, 2, "parameter index out of range");
  lua_pushinteger(L, BindValue(L, s->stmt, param, 3));
  return 1;
}

int StmtBindBlob(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  const int param = luaL_checkint(L, 2);
  if (param < 1 || param > sqlite3_bind_parameter_count(s->stmt)) luaL_argerror(L, 2, "parameter index out of range");
  size_t len = 0;
  // Numbers are accepted and turned into their text first, so 12 is stored as the two bytes "12".
  const char* data = luaL_checklstring(L, 3, &len);
  lua_pushinteger(L, sqlite3_bind_blob(s->stmt, param, data, static_cast<int>(len), SQLITE_TRANSIENT));
  return 1;
}

int StmtBindValues(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  // The statement itself is argument 1 and is not counted. An explicit trailing nil is:
  // bind_values(1, nil) gives 2 values.
  const int given = lua_gettop(L) - 1;
  const int wanted = sqlite3_bind_parameter_count(s->stmt);
  if (given != wanted)
    return luaL_error(L, "incorrect number of parameters to bind (%d given, %d to bind)", given, wanted);
  for (int i = 1; i <= wanted; ++i) {
    // Parameter i sits at stack index i + 1. On a failure the parameters before it stay bound.
    const int rc = BindValue(L, s->stmt, i, i + 1);
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

int StmtBindNames(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  const int n = sqlite3_bind_parameter_count(s->stmt);
  // Every parameter is bound on each call, so a key missing from the table overwrites an earlier
  // value with NULL. For VALUES (?, :b), parameter 1 has no name and takes t[1], while parameter 2
  // is ":b" and takes t.b.
  for (int i = 1; i <= n; ++i) {
    const char* name = sqlite3_bind_parameter_name(s->stmt, i);
    if (name && (name[0] == ':' || name[0] == '@' || name[0] == '$')) {
      lua_pushstring(L, name + 1);
      // Raw access: an __index metamethod on the script's table is not consulted.
      lua_rawget(L, 2);
    } else {
      lua_rawgeti(L, 2, i);  // '?' and '?NNN' parameters by position
    }
    const int rc = BindValue(L, s->stmt, i, lua_gettop(L));
    lua_pop(L, 1);
    if (rc != SQLITE_OK) {
      lua_pushinteger(L, rc);
      return 1;
    }
  }
  lua_pushinteger(L, SQLITE_OK);
  return 1;
}

int StmtBindParameterCount(lua_State* L) {
  lua_pushinteger(L, sqlite3_bind_parameter_count(CheckStmt(L, 1)->stmt));
  return 1;
}

// The name includes its prefix, such as ":b". Parameters without a name and indexes out of range
// give nil.
int StmtBindParameterName(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  const char* name = sqlite3_bind_parameter_name(s->stmt, luaL_checkint(L, 2));
  if (name)
    lua_pushstring(L, name);
  else
    lua_pushnil(L);
  return 1;
}

int StmtGetName(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  lua_pushstring(L, sqlite3_column_name(s->stmt, CheckColumn(L, s, 2)));
  return 1;
}

int StmtGetValue(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  const int column = CheckColumn(L, s, 2);
  // The index was checked against the statement's columns; this asks whether a row is current.
  // With 2 columns and no step yet, get_value(1) is nil while get_value(2) raises.
  if (column >= sqlite3_data_count(s->stmt))
    lua_pushnil(L);
  else
    PushColumn(L, s->stmt, column);
  return 1;
}

// Names come from the compiled statement, so they are available before the first step.
int StmtGetNames(lua_State* L) {
  StmtBox* s = CheckStmt(L, 1);
  const int n = sqlite3_column_count(s->stmt);
  lua_createtable(L, n, 0);
  for (int i = 0; i < n; ++i) {
    lua_pushstring(L, sqlite3_column_name(s->stmt, i));
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int StmtGetValues(lua_State* L) { return PushRow(L, CheckStmt(L, 1)->stmt, kArray); }
int StmtGetNamedValues(lua_State* L) { return PushRow(L, CheckStmt(L, 1)->stmt, kNamed); }
int StmtGetUvalues(lua_State* L) { return PushRow(L, CheckStmt(L, 1)->stmt, kUnpacked); }

// The statement is only borrowed: the iterator resets it at the end, so it can be run again. It is
// not reset at the start, so a loop left early resumes from the next row.
int StmtRowsShaped(lua_State* L, int shape) {
  CheckStmt(L, 1);
  PushIterator(L, 1, shape, false);
  return 1;
}
int StmtRows(lua_State* L) { return StmtRowsShaped(L, kArray); }
int StmtNrows(lua_State* L) { return StmtRowsShaped(L, kNamed); }
int StmtUrows(lua_State* L) { return StmtRowsShaped(L, kUnpacked); }

// ---- registration ----

const luaL_Reg kDbMethods[] = {
    {"close", DbClose},
    {"isopen", DbIsOpen},
    {"exec", DbExec},
    {"execute", DbExec},
    {"prepare", DbPrepare},
    {"rows", DbRows},
    {"nrows", DbNrows},
    {"urows", DbUrows},
    {"errcode", DbErrcode},
    {"error_code", DbErrcode},
    {"errmsg", DbErrmsg},
    {"error_message", DbErrmsg},
    {"changes", DbChanges},
    {"total_changes", DbTotalChanges},
    {"last_insert_rowid", DbLastInsertRowid},
    {"busy_timeout", DbBusyTimeout},
    {nullptr, nullptr},
};

const luaL_Reg kStmtMethods[] = {
    {"bind", StmtBind},
    {"bind_blob", StmtBindBlob},
    {"bind_values", StmtBindValues},
    {"bind_names", StmtBindNames},
    {"bind_parameter_count", StmtBindParameterCount},
    {"bind_parameter_name", StmtBindParameterName},
    {"clear_bindings", StmtClearBindings},
    {"step", StmtStep},
    {"reset", StmtReset},
    {"finalize", StmtFinalize},
    {"isopen", StmtIsOpen},
    {"columns", StmtColumns},
    {"get_name", StmtGetName},
    {"get_names", StmtGetNames},
    {"get_value", StmtGetValue},
    {"get_values", StmtGetValues},
    {"get_named_values", StmtGetNamedValues},
    {"get_uvalues", StmtGetUvalues},
    {"rows", StmtRows},
    {"nrows", StmtNrows},
    {"urows", StmtUrows},
    {"last_insert_rowid", StmtLastInsertRowid},
    {nullptr, nullptr},
};

const luaL_Reg kModuleFunctions[] = {
    {"open", ModOpen},
    {"open_memory", ModOpenMemory},
    {"version", ModVersion},
    {"complete", ModComplete},
    {nullptr, nullptr},
};

struct Constant {
  const char* name;
  int value;
};
// Result codes and column types share one namespace and their numbers overlap: ERROR and INTEGER
// are both 1. A value means something only together with the call that returned it.
const Constant kConstants[] = {
    {"OK", SQLITE_OK},           {"ERROR", SQLITE_ERROR},       {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},       {"ABORT", SQLITE_ABORT},       {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},   {"NOMEM", SQLITE_NOMEM},       {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR},   {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},       {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},     {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},   {"CONSTRAINT", SQLITE_CONSTRAINT}, {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},   {"NOLFS", SQLITE_NOLFS},       {"AUTH", SQLITE_AUTH},
    {"FORMAT", SQLITE_FORMAT},   {"RANGE", SQLITE_RANGE},       {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},         {"DONE", SQLITE_DONE},
    {"INTEGER", SQLITE_INTEGER}, {"FLOAT", SQLITE_FLOAT},       {"TEXT", SQLITE_TEXT},
    {"BLOB", SQLITE_BLOB},       {"NULL", SQLITE_NULL},
};

void NewMetatable(lua_State* L, const char* type, const luaL_Reg* methods, lua_CFunction gc, lua_CFunction tostring) {
  luaL_newmetatable(L, type);
  // Methods live in their own table rather than in the metatable itself, so db.__gc reads as nil
  // and scripts cannot call the finaliser through an object.
  lua_newtable(L);
  luaL_register(L, nullptr, methods);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, gc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, tostring);
  lua_setfield(L, -2, "__tostring");
  // The metatable survives the pop because luaL_newmetatable has stored it in the registry under
  // its type name.
  lua_pop(L, 1);
}

}  // namespace

// Both metatables are registered before the module table is returned, so they exist by the time a
// script can call open. luaL_register with a null name fills the table on top and sets no global;
// scripts get the module only as the result of require.
extern "C" int luaopen_lsqlite3(lua_State* L) {
  NewMetatable(L, kDbType, kDbMethods, DbGc, DbToString);
  NewMetatable(L, kStmtType, kStmtMethods, StmtGc, StmtToString);
  lua_newtable(L);
  luaL_register(L, nullptr, kModuleFunctions);
  for (const Constant& c : kConstants) {
    lua_pushinteger(L, c.value);
    lua_setfield(L, -2, c.name);
  }
  return 1;
}
