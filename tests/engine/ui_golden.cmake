# The UI demo's screens against committed pictures: the sample script run as `make demo` runs it.
vantor_test(engine_ui_golden_test LABEL ui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/golden_screen_test.cpp
  DEPS vantor_engine vantor_test_support)
target_compile_definitions(engine_ui_golden_test PRIVATE
  VANTOR_UI_DEMO="${PROJECT_SOURCE_DIR}/samples/ui/run-ui-demo"
  VANTOR_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/ui/golden"
  VANTOR_ACTUAL_DIR="${CMAKE_CURRENT_BINARY_DIR}/ui_golden_actual")
add_dependencies(engine_ui_golden_test vantor vantor-pack)
