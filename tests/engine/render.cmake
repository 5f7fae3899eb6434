# The engine's recorded rendering (CTest label render): meshes, renderers and their materials and
# property blocks, the frame record per camera and its text (image effects' passes, static batches),
# pictures through cameras; the same classes
# driven from Lua; and `vantor script --dump-frame`.
vantor_test(engine_render_test LABEL render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/render/mesh_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/frame_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/post_process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/render_snapshot_test.cpp
  DEPS vantor_engine vantor_test_support)
vantor_test(engine_render_script_test LABEL render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/render_script_test.cpp
  DEPS vantor_script vantor_test_support)
vantor_test(engine_render_dump_test LABEL render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/frame_dump_test.cpp
  DEPS vantor_engine vantor_test_support)
target_compile_definitions(engine_render_dump_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>")
add_dependencies(engine_render_dump_test vantor)
