# The `vantor` executable. Its parts live in a library so that tests can reach the option parsing and the
# frame driver.
add_library(vantor_app_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/frame_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/run_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/script_mode.cpp
)
target_include_directories(vantor_app_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
# Script mode binds every layer's exported classes, so the executable links them all.
target_link_libraries(vantor_app_core PUBLIC vantor_options vantor_engine vantor_boot vantor_foundation
                                             vantor_loader vantor_net vantor_platform vantor_javaside)

add_executable(vantor ${CMAKE_CURRENT_LIST_DIR}/src/main.cpp)
target_link_libraries(vantor PRIVATE vantor_app_core)
