# Shared compile settings and the helpers every layer's CMakeLists uses.
add_library(vantor_options INTERFACE)
# -Wall -Wextra and the further warnings the tree is clean of; CI (VANTOR_WERROR) makes them errors.
set(VANTOR_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wpedantic
    -Wcast-align -Wcast-qual -Wold-style-cast -Wformat=2 -Wimplicit-fallthrough -Wextra-semi -Wredundant-decls
    -Wundef -Wvla -Wmismatched-tags -Wrange-loop-construct)
# Clang's -Wdeprecated-copy-dtor also takes in classes GCC's leaves alone.
set(VANTOR_GCC_WARNINGS -Wduplicated-cond -Wduplicated-branches -Wredundant-tags -Wstrict-null-sentinel
    -Wdeprecated-copy-dtor)
target_compile_options(vantor_options INTERFACE ${VANTOR_WARNINGS}
                       "$<$<CXX_COMPILER_ID:GNU>:${VANTOR_GCC_WARNINGS}>" $<$<BOOL:${VANTOR_WERROR}>:-Werror>)
# Debug sections compressed: every test program links the layers statically, and uncompressed the
# build trees of a CI run (plain, sanitizers, fuzz) outgrow a small disk.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz VANTOR_HAS_GZ)
check_linker_flag(CXX -gz VANTOR_LINKER_HAS_GZ)
if(VANTOR_HAS_GZ AND VANTOR_LINKER_HAS_GZ)
  target_compile_options(vantor_options INTERFACE -gz)
  target_link_options(vantor_options INTERFACE -gz)
endif()
if(VANTOR_SANITIZE)
  target_compile_options(vantor_options INTERFACE -fsanitize=${VANTOR_SANITIZE} -fno-omit-frame-pointer
                         -fno-sanitize-recover=all
                         # GCC 12 reports false maybe-uninitialized warnings on std::variant copies under ASan.
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
                         # Clang 14 cannot assemble UBSan's function-type check on coroutines.
                         $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  target_link_options(vantor_options INTERFACE -fsanitize=${VANTOR_SANITIZE})
  # Line tables only: a report's stack still names each function, file and line, and the instrumented
  # trees stay a fraction of the size that full debug information gives them.
  target_compile_options(vantor_options INTERFACE -g1)
endif()

# The layers, lowest first: a layer may link only the layers before it (docs/architecture.md says why
# each sits where it does). world and battle are reserved for the city, world map and battle replays.
set(VANTOR_LAYERS engine script javaside foundation host loader net platform view world battle boot app)

# vantor_layer(<name> [DEPS <lower layers and outside libraries>...] [SOURCES <paths under <name>/>...])
# The static library vantor_<name>, public headers under <name>/include, private ones under <name>/src.
# A DEPS entry that names a layer must name a lower one: anything else stops the configure step, so a
# dependency running up the layers never builds. Without sources the layer is an interface library
# that carries only its headers and dependencies.
function(vantor_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(FIND VANTOR_LAYERS ${name} own_rank)
  if(own_rank EQUAL -1)
    message(FATAL_ERROR "vantor_layer(${name}): not a layer; the layers are ${VANTOR_LAYERS}")
  endif()
  set(libraries)
  foreach(dep IN LISTS ARG_DEPS)
    string(REGEX REPLACE "^vantor_" "" dep_layer "${dep}")
    list(FIND VANTOR_LAYERS "${dep_layer}" dep_rank)
    if(dep_rank EQUAL -1)
      if(dep MATCHES "^vantor_")
        message(FATAL_ERROR "vantor_layer(${name}): ${dep} is not a layer library")
      endif()
      list(APPEND libraries ${dep})
    elseif(NOT dep_rank LESS own_rank)
      message(FATAL_ERROR "vantor_layer(${name}): may not depend on ${dep_layer}, which is not a lower layer "
                          "(order: ${VANTOR_LAYERS})")
    else()
      list(APPEND libraries vantor_${dep_layer})
    endif()
  endforeach()
  set(target vantor_${name})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC vantor_options ${libraries})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${target} INTERFACE vantor_options ${libraries})
  endif()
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
  # An instrumented tree is for the tests: its timings mean nothing, so its benchmarks build only when
  # asked for (`make bench`).
  if(VANTOR_SANITIZE)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()
