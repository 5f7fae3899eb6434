# The Lua 5.1 binding: the server object and its state, export of the type registry, references and
# calls into scripts, the boundary trampolines, the native modules "lsqlite3" and "cjson", and the
# export of the engine classes.
list(APPEND SCRIPT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_function.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/script_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_sqlite3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/engine_exports.cpp
)
list(APPEND SCRIPT_DEPS vantor_engine PkgConfig::LUA51 PkgConfig::LUA51_CJSON SQLite::SQLite3 Threads::Threads)
