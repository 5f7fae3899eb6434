# The sprite demo: soldiers with shadows, a dynamic atlas by name, environment pieces, trees and
# thumbnail tiles from the packed bundles of samples/sprites, as frame records and pictures.
# The tiles' quad (thumbnail_quad.h) is shared with the tile tests.
add_library(vantor_sample_sprites INTERFACE)
target_include_directories(vantor_sample_sprites INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vantor_sample_sprites INTERFACE vantor_view)
add_executable(sprites_demo ${CMAKE_CURRENT_LIST_DIR}/sprites_demo.cpp)
target_link_libraries(sprites_demo PRIVATE vantor_options vantor_sample_sprites)
set_target_properties(sprites_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/samples)
