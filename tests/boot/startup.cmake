# The start-up sequence on packages written by the tests (branches, funnel events, the expansion-file
# screen against the loopback HTTP peer, the shared-bundle hook, restarts from Lua), the script trust,
# the whole script surface read from Lua, and `vantor run` run as a child process on the sample package
# (with tools/chat_peer as a child too).
vantor_test(boot_startup_test LABEL boot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup/startup_branches_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup/load_first_helper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup/script_trust_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup/script_surface_test.cpp
  DEPS vantor_app_core vantor_http_peer vantor_packlib vantor_test_support)

vantor_test(boot_vantor_run_test LABEL boot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup/vantor_run_test.cpp
  DEPS vantor_chat_peer vantor_game_server_peer vantor_http_peer vantor_packlib vantor_test_support)
target_compile_definitions(boot_vantor_run_test PRIVATE VANTOR_CHAT_PEER="$<TARGET_FILE:chat_peer>"
                                                        VANTOR_EXE="$<TARGET_FILE:vantor>"
                                                        VANTOR_SAMPLE_APP="${PROJECT_BINARY_DIR}/samples/app"
                                                        VANTOR_SAMPLE_UPDATE="${PROJECT_BINARY_DIR}/samples/app-update")
add_dependencies(boot_vantor_run_test chat_peer vantor sample_app)
