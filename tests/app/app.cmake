# The `vantor` executable: command line and frame driver.
vantor_test(app_command_line_test LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_command_line.cpp
  DEPS vantor_app_core)
