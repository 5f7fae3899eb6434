# Bundle index loading and merging, dependency walks and cache hits.
vantor_benchmark(bench_content
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content/content_bench.cpp
  DEPS vantor_loader vantor_packlib vantor_bench_allocation_counter vantor_bench_paired)
