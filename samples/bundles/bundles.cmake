# The loader demo: loads the packed sample bundles of samples/bundles by request, dependencies first,
# and a language table.
add_executable(loader_demo ${CMAKE_CURRENT_LIST_DIR}/loader_demo.cpp)
target_link_libraries(loader_demo PRIVATE vantor_options vantor_loader)
set_target_properties(loader_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/samples)
