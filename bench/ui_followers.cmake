# World-to-UI followers: 500 label followers on a camera-space canvas against a flat loop of the same
# projections and writes.
vantor_benchmark(bench_ui_followers SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui_followers.cpp
  DEPS vantor_view vantor_bench_allocation_counter vantor_bench_paired)
