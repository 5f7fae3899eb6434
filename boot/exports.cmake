# The one list of every layer's script exports.
list(APPEND BOOT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/client_exports.cpp)
list(APPEND BOOT_DEPS vantor_loader vantor_net vantor_platform)
