# UI toolkit: shared materials acquired and released against a counting map, and the masks' per-frame
# push against setting the same vectors directly.
vantor_benchmark(bench_ui_toolkit SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ui_toolkit.cpp
  DEPS vantor_view vantor_bench_allocation_counter vantor_bench_paired)
