# Engine core: objects and handles, scene objects, transforms, components, the frame loop, routines,
# time, scenes and the runner.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/hook_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scene_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/routine_scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scene_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scene_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/world_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/frame_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/world.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/runner.cpp
)
