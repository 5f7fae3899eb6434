# Text (CTest label text): the text component's mesh chain and tail cuts on recorded meshes in the test
# font, the gradient effect, style presets and bitmap text, the typewriters and the rolling number on
# the virtual clock, all driven from Lua where scripts reach them, and a picture of a text screen.
vantor_test(view_text_test LABEL text
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chain_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/emoji_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/emoji_rich_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gradient_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/n_text_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rich_text_snapshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rich_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/snapshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/styles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tail_cut_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typewriter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/url_text_test.cpp
  DEPS vantor_view vantor_packlib vantor_http_peer vantor_test_support)

# The text demo of `make demo`, run as a child process.
vantor_test(view_text_demo_test LABEL text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_demo_test.cpp
  DEPS vantor_test_support)
target_compile_definitions(view_text_demo_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>"
                           VANTOR_TEXT_DEMO="${PROJECT_SOURCE_DIR}/samples/text/text_demo.lua"
                           VANTOR_SAMPLE_APP="${PROJECT_BINARY_DIR}/samples/app")
add_dependencies(view_text_demo_test vantor sample_app)
