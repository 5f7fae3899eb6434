# Animation: clips packed by vantor-pack, the clip player and the state-machine animator, also as
# scripts drive them.
vantor_test(engine_animation_test LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/animation/animation_test.cpp
  DEPS vantor_packlib vantor_script vantor_test_support)
