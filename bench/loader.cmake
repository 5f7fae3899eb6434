# The loader core: 2,000 queued requests over 300 bundles against a tight loop, and 100 MiB over
# loopback HTTP against libcurl's easy interface in this process.
vantor_benchmark(bench_loader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_loader.cpp
  DEPS vantor_loader vantor_packlib vantor_http_peer vantor_bench_allocation_counter vantor_bench_paired
       vantor_bench_curl)

