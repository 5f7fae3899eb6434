# Math value types, random draws, the engine log, stored settings and application facts.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/math_vector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_quaternion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_matrix4x4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_color.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_plane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/atomic_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/stored_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/app_facts.cpp
)
list(APPEND ENGINE_DEPS Threads::Threads nlohmann_json::nlohmann_json)
