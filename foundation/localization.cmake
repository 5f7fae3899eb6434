# Localisation: the language tables, their reader and the start-up wait for them.
list(APPEND FOUNDATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/byte_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/localization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/wait_for_language_has_been_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/localization_exports.cpp
)
list(APPEND FOUNDATION_DEPS vantor_engine vantor_script)
