# The animation family: 10,000 running ScaleAnimations per frame against a plain loop doing the same work.
vantor_benchmark(bench_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_anim.cpp
  DEPS vantor_view vantor_bench_allocation_counter vantor_bench_paired)
