# Foundation II: files and archives, diagnostics, the worker thread and the local database.
vantor_test(found2_files_test LABEL foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/found2/file_helper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/found2/zip_helper_test.cpp
  DEPS vantor_foundation vantor_test_support PkgConfig::LIBARCHIVE)
vantor_test(found2_database_test LABEL foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/found2/sqlite_test.cpp
  DEPS vantor_foundation vantor_test_support SQLite::SQLite3)
vantor_test(found2_worker_test LABEL foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/found2/thread_work_manager_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(found2_diagnostics_test LABEL foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/found2/diagnostics_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(found2_exports_test LABEL foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/found2/exports_test.cpp
  DEPS vantor_foundation vantor_test_support)
