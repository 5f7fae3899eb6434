# The allocation counter shared by benchmarks that report allocations per iteration. An object
# library, so its operator new replacement is always linked in.
add_library(vantor_bench_allocation_counter OBJECT ${CMAKE_CURRENT_LIST_DIR}/support/allocation_counter.cpp)
target_include_directories(vantor_bench_allocation_counter PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(vantor_bench_allocation_counter PUBLIC vantor_options benchmark::benchmark)
# Ratios measured in pairs (header only).
add_library(vantor_bench_paired INTERFACE)
target_include_directories(vantor_bench_paired INTERFACE ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(vantor_bench_paired INTERFACE benchmark::benchmark)
# The in-process libcurl anchor of the HTTP benchmarks (header only).
add_library(vantor_bench_curl INTERFACE)
target_include_directories(vantor_bench_curl INTERFACE ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(vantor_bench_curl INTERFACE CURL::libcurl)
