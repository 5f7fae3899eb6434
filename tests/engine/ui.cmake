# The engine's UI area (CTest label ui): rectangles, cameras, canvases and their scaler, screen
# conversions, graphics and their rebuilds, layout, the draw record and its text, input, events and the
# controls; and the same classes driven from Lua as scripts use them, with the UI events' calls
# through the type registry.
vantor_test(engine_ui_test LABEL ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui/rect_transform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/camera_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/canvas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/graphic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/draw_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/rasterizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/snapshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/text_component_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/event_system_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/scroll_view_test.cpp
  DEPS vantor_engine vantor_test_support)
vantor_test(engine_ui_script_test LABEL ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui/ui_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/ui_event_test.cpp
  DEPS vantor_script vantor_test_support)

# `vantor script --dump-ui`, run as a child process.
vantor_test(engine_ui_dump_test LABEL ui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/dump_ui_test.cpp
  DEPS vantor_engine vantor_test_support)
target_compile_definitions(engine_ui_dump_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>")
add_dependencies(engine_ui_dump_test vantor)
