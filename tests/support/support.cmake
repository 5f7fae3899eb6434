# Header-only helpers shared by the test programs: a capture of engine log lines, a temporary folder,
# the temporary World of every test that needs one, small whole-file reads and writes, a shell
# command run to its end, a runner of Lua chunks (script_runner.h: tests using it link
# vantor_script) and a reset of every layer (reset_all_layers.h: programs using it link every layer).
# Tests and benchmarks link it by name (DEPS vantor_test_support).
add_library(vantor_test_support INTERFACE)
target_include_directories(vantor_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(vantor_test_support INTERFACE vantor_engine)
