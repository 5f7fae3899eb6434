# Text: the text component's mesh chain (outline at High and shadow over 10,000 characters) against a
# plain loop copying and offsetting as many vertices.
vantor_benchmark(bench_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_text.cpp
  DEPS vantor_view vantor_bench_allocation_counter vantor_bench_paired)
