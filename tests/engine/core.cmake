# Engine core: objects and handles, lifecycle, routines, transforms, scenes and the runner.
vantor_test(engine_core_test LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_lifecycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_routines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_transform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_scene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_runner.cpp
  DEPS vantor_engine vantor_test_support)
