# The script host: PLua with its loader, delays and batches, Coroutines, GameObjectBehavior,
# CodeVersion, the native module registration classes and their script export.
list(APPEND BOOT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/plua.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/plua_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/plua_routines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/game_object_behavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/code_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_libs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/script_host_exports.cpp
)
list(APPEND BOOT_DEPS vantor_engine vantor_script vantor_foundation)
