# Sprites and effects (CTest label render): the component animation family, its clock and tool, and
# the same classes driven from Lua as scripts use them.
vantor_test(view_render_test LABEL render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/anim_clock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_opening_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_tool_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_tween_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_tweens_test.cpp
  DEPS vantor_view vantor_test_support)
