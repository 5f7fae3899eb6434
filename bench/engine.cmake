# Engine core: frame dispatch, routines and handle dereference.
vantor_benchmark(bench_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp DEPS vantor_engine vantor_bench_paired)
