# Quality level, the global shader level of detail and the lightmap list, also as scripts set them.
vantor_test(engine_graphics_settings_test LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics_settings/graphics_settings_test.cpp
  DEPS vantor_script vantor_test_support)
