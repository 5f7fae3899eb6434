# The type registry: one declaration per exported class serving lookup by name, content loading and
# script export.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/type_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/type_members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/component_by_name.cpp
)
