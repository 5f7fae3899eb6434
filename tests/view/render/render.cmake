# Sprites, batches and effects of the view (CTest label render): Zel atlases, sprites and their batch
# renderer, driven from C++ and from Lua.
vantor_test(view_zel_test LABEL render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/zel_atlas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_dynamic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_pack_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_sprite_test.cpp
  DEPS vantor_view vantor_packlib vantor_test_support)
