# The foundation: hashing and ciphers, names and folders, files and archives, pools and collections,
# math and ticks, the logger and diagnostics, the worker thread and the local database, language tables,
# and the script surface of each.
set(FT ${CMAKE_CURRENT_LIST_DIR})
vantor_test(foundation_crypto_test LABEL foundation SOURCES ${FT}/crypto/crypto_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_cutils_test LABEL foundation
  SOURCES ${FT}/files/cutils_names_test.cpp ${FT}/files/cutils_files_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_files_test LABEL foundation
  SOURCES ${FT}/files/file_helper_test.cpp ${FT}/files/lzma_dec_test.cpp ${FT}/files/zip_helper_test.cpp
  DEPS vantor_foundation vantor_test_support PkgConfig::LIBARCHIVE)
vantor_test(foundation_pools_test LABEL foundation SOURCES ${FT}/collections/pools_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_collections_test LABEL foundation SOURCES ${FT}/collections/collections_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_math_test LABEL foundation SOURCES ${FT}/math/math_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_scene_test LABEL foundation
  SOURCES ${FT}/time/tick_manager_test.cpp ${FT}/math/t2m_transform_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_tick_clock_test LABEL foundation SOURCES ${FT}/time/tick_clock_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_tlogger_test LABEL foundation SOURCES ${FT}/diagnostics/tlogger_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_diagnostics_test LABEL foundation SOURCES ${FT}/diagnostics/diagnostics_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_database_test LABEL foundation SOURCES ${FT}/database/sqlite_test.cpp
  DEPS vantor_foundation vantor_test_support SQLite::SQLite3)
vantor_test(foundation_worker_test LABEL foundation SOURCES ${FT}/database/thread_work_manager_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_localization_test LABEL foundation
  SOURCES ${FT}/text/byte_reader_test.cpp ${FT}/text/localization_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(foundation_exports_test LABEL foundation
  SOURCES ${FT}/exports/utils_exports_test.cpp ${FT}/exports/file_and_database_exports_test.cpp
  DEPS vantor_foundation vantor_test_support vantor_script)
vantor_test(foundation_scripting_test LABEL foundation
  SOURCES ${FT}/scripting/helpers_test.cpp ${FT}/scripting/lua_helper_engine_test.cpp
    ${FT}/scripting/lua_helper_script_test.cpp
  DEPS vantor_foundation vantor_test_support vantor_script vantor_packlib)
