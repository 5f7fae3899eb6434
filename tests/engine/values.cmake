# Math value types, random draws, the engine log, stored settings and application facts.
vantor_test(engine_values_test LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/values/vector_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/quaternion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/matrix4x4_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/color_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/random_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/stored_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values/app_facts_test.cpp
  DEPS vantor_engine vantor_test_support)
