# Physics: ray casts against box and sphere colliders, also as scripts cast them.
vantor_test(engine_physics_test LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics/raycast_test.cpp
  DEPS vantor_script vantor_test_support)
