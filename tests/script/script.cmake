# The Lua binding and the type registry: export, the boundary both ways, references, "lsqlite3" and
# "cjson".
vantor_test(script_binding_test LABEL script
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/binding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boundary_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_modules_test.cpp
  DEPS vantor_script vantor_test_support)
