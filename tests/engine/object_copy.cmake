# Copies of live object trees (World::Instantiate), also as scripts make them.
vantor_test(engine_object_copy_test LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_copy/object_copy_test.cpp
  DEPS vantor_script vantor_test_support)
