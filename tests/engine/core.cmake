# Engine core: objects and handles, lifecycle, routines, transforms, scenes, the runner, the log, stored
# settings, application facts, the short spin wait and the word hash.
vantor_test(engine_core_test LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_lifecycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_routines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_transform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_scene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_persistent_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/test_core_runner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/stored_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/app_facts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/spin_wait_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/utf8_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/word_hash_test.cpp
  DEPS vantor_engine vantor_test_support)

# Math value types and random draws.
vantor_test(engine_math_test LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/math/vector_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/math/quaternion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/math/matrix4x4_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/math/geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/math/color_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/math/random_test.cpp
  DEPS vantor_engine vantor_test_support)

# Value tweens and audio sources (UI tests: ui.cmake).
vantor_test(engine_tween_test LABEL engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tween/tween_test.cpp
  DEPS vantor_engine vantor_test_support)
vantor_test(engine_audio_test LABEL engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio/audio_source_test.cpp
  DEPS vantor_engine vantor_test_support)
