# Foundation II: files and archives, diagnostics, the worker thread and the local database.
list(APPEND FOUNDATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/confined_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/file_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/archive_extractor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/archive_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/zip_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/thread_work_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sqlite_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sqlite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/sql_thread_work_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/runtime_performance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/indexed_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/vantor_debug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/fps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/profiler_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/found2_exports.cpp
)
list(APPEND FOUNDATION_DEPS vantor_engine vantor_script SQLite::SQLite3 PkgConfig::LIBARCHIVE Threads::Threads)
