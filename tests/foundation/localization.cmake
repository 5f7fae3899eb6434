# Localisation: language tables, the table reader and the start-up wait.
vantor_test(foundation_localization LABEL foundation
  SOURCES ${TEST_DIR}/localization/byte_reader_test.cpp
          ${TEST_DIR}/localization/localization_test.cpp
  DEPS vantor_foundation)
