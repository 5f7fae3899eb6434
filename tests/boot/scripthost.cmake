# The script host: the loader and its trust rule, start globals, batches, delays, slots,
# GameObjectBehavior and CodeVersion; and `vantor script` run as a child process.
vantor_test(boot_scripthost_test LABEL script
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scripthost/loader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripthost/host_test.cpp
  DEPS vantor_boot vantor_test_support)

vantor_test(boot_script_mode_test LABEL script
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scripthost/script_mode_test.cpp
  DEPS vantor_test_support)
target_compile_definitions(boot_script_mode_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>"
                                                         VANTOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(boot_script_mode_test vantor)
