# The view's sprites and effects (CTest label render): camera facing and its registry, the order
# setters, the scripts' camera holder, the shader id table and the atlas lookup; and the same
# components driven from Lua.
set(VR ${CMAKE_CURRENT_LIST_DIR})
vantor_test(view_render_test LABEL render
  SOURCES ${VR}/camera_facing_test.cpp ${VR}/render_order_test.cpp
  DEPS vantor_view vantor_test_support)
vantor_test(view_render_script_test LABEL render
  SOURCES ${VR}/render_script_test.cpp
  DEPS vantor_boot vantor_view vantor_test_support)
