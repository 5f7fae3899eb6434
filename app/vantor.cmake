# The `vantor` executable. Its parts live in a library so that tests can reach the option parsing and the
# frame driver.
add_library(vantor_app_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/frame_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/run_mode.cpp
  # Script mode: the Lua binding completes this file and adds its libraries below.
  ${CMAKE_CURRENT_LIST_DIR}/src/script_mode.cpp
)
target_include_directories(vantor_app_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(vantor_app_core PUBLIC vantor_options vantor_engine)

add_executable(vantor ${CMAKE_CURRENT_LIST_DIR}/src/main.cpp)
target_link_libraries(vantor PRIVATE vantor_app_core)
