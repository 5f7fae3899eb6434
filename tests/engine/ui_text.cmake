# Fonts and text layout: DejaVu Sans against FreeType's own metrics, the test font for exact layouts,
# fonts packed into bundles, and both as scripts reach them.
vantor_test(engine_text_test LABEL ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui/font_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/text_generator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/text_script_test.cpp
  DEPS vantor_packlib vantor_script vantor_test_support Freetype::Freetype)
