# The Lua binding: bound calls, property access and construction against hand-written Lua C functions,
# calls of script function references from C++, and pushing object handles.
vantor_benchmark(bench_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp DEPS vantor_script vantor_bench_paired)
# The handle push is measured on its own, through the binding's internal header.
target_include_directories(bench_script PRIVATE ${PROJECT_SOURCE_DIR}/script/src)
