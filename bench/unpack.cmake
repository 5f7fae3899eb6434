# The first-launch unpack of an app data archive against bsdtar plus sync, 7z beside.
vantor_benchmark(bench_unpack SOURCES ${CMAKE_CURRENT_LIST_DIR}/unpack/unpack_bench.cpp
                 DEPS vantor_boot vantor_packlib vantor_bench_paired)
