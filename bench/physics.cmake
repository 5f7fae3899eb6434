# Physics: ray casts over 1,000 boxes against a flat loop of the same tests.
vantor_benchmark(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp DEPS vantor_engine vantor_bench_paired)
