# The local database through the worker against the SQLite C API directly.
vantor_benchmark(bench_database SOURCES ${CMAKE_CURRENT_LIST_DIR}/database/database_bench.cpp DEPS vantor_foundation SQLite::SQLite3 vantor_bench_paired)
