vantor_benchmark(bench_foundation SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_foundation.cpp
  DEPS vantor_foundation OpenSSL::Crypto ZLIB::ZLIB vantor_bench_allocation_counter)
