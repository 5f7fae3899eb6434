# UI rectangles, value tweens and audio sources of the engine stand-in (the pieces the platform
# services first need; run with the platform tests).
vantor_test(engine_ui_tween_test LABEL platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui_tween/rect_transform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_tween/tween_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_tween/audio_source_test.cpp
  DEPS vantor_engine vantor_test_support)
