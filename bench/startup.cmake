# A warm start of the client's main job to the entry module's first line, against the script host alone
# on the same package, in process on the virtual clock.
vantor_benchmark(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp
                 DEPS vantor_app_core vantor_packlib vantor_bench_paired vantor_test_support)
