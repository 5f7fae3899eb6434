# Foundation II: the local database through the worker against the SQLite C API directly.
vantor_benchmark(bench_found2 SOURCES ${CMAKE_CURRENT_LIST_DIR}/found2/database_bench.cpp DEPS vantor_foundation SQLite::SQLite3)
