# The sprite demo: soldiers with shadows, a dynamic atlas by name, environment pieces, trees and
# thumbnail tiles from the packed bundles of samples/sprites, as frame records and pictures.
add_executable(sprites_demo ${CMAKE_CURRENT_LIST_DIR}/sprites_demo.cpp)
target_link_libraries(sprites_demo PRIVATE vantor_options vantor_view)
set_target_properties(sprites_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/samples)
