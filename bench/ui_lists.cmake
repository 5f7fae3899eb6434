# UI lists: the virtualised table scrolled a row per frame over 10,000 rows against 100 rows; the
# sorted list's pass over 10,000 rows against a flat loop of its visibility test.
vantor_benchmark(bench_ui_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui_lists.cpp DEPS vantor_view vantor_bench_paired)
vantor_benchmark(bench_ui_tlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui_tlist.cpp DEPS vantor_view vantor_bench_paired)
