# Copying a live object tree against building it from its template.
vantor_benchmark(bench_object_copy SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_object_copy.cpp
  DEPS vantor_engine vantor_bench_paired)
