# Shared compile settings and the helpers every layer's CMakeLists uses.
add_library(vantor_options INTERFACE)
target_compile_options(vantor_options INTERFACE -Wall -Wextra $<$<BOOL:${VANTOR_WERROR}>:-Werror>)
if(VANTOR_SANITIZE)
  target_compile_options(vantor_options INTERFACE -fsanitize=${VANTOR_SANITIZE} -fno-omit-frame-pointer
                         -fno-sanitize-recover=all
                         # GCC 12 reports false maybe-uninitialized warnings on std::variant copies under ASan.
                         -Wno-maybe-uninitialized)
  target_link_options(vantor_options INTERFACE -fsanitize=${VANTOR_SANITIZE})
endif()

# vantor_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library with its public headers under <dir>/include.
function(vantor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vantor_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# vantor_test(<name> LABEL <label> SOURCES ... [DEPS ...])
# A GoogleTest program; every test in it gets the layer's CTest label.
include(GoogleTest)
function(vantor_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vantor_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VANTOR_TEST_DATA_DIR="${TEST_DIR}"
                                            VANTOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # A stuck test fails after five minutes instead of holding the run.
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300 DISCOVERY_TIMEOUT 60)
endfunction()

# vantor_benchmark(<name> SOURCES ... [DEPS ...])
add_custom_target(benchmarks)
function(vantor_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vantor_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  add_dependencies(benchmarks ${name})
endfunction()
