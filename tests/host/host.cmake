# The script host: the loader and its trust rule, start globals, batches, delays, slots,
# GameObjectBehavior and CodeVersion; and `vantor script` run as a child process.
vantor_test(host_script_test LABEL host
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/loader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host_test.cpp
  DEPS vantor_host vantor_test_support)

vantor_test(host_script_mode_test LABEL host
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_mode_test.cpp
  DEPS vantor_test_support)
target_compile_definitions(host_script_mode_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>"
                                                         VANTOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(host_script_mode_test vantor)
