# The loader core: 2,000 queued requests over 300 bundles against a tight loop, and 100 MiB over
# loopback HTTP against the curl command line.
vantor_benchmark(bench_loader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_loader.cpp
  DEPS vantor_loader vantor_packlib vantor_http_peer)

# The sample's loader demo for `make demo` (not a benchmark): loads the packed sample bundles of
# samples/bundles by request, dependencies first, and a language table.
add_executable(loader_demo ${PROJECT_SOURCE_DIR}/samples/bundles/loader_demo.cpp)
target_link_libraries(loader_demo PRIVATE vantor_options vantor_loader)
set_target_properties(loader_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/samples)
