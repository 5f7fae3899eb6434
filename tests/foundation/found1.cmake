# Foundation I tests: hashing and ciphers, names and folders, pools, collections, math, ticks, the logger.
set(FOUND1_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/found1)
vantor_test(found1_crypto_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/crypto_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(found1_cutils_test LABEL foundation
  SOURCES ${FOUND1_TEST_DIR}/cutils_names_test.cpp ${FOUND1_TEST_DIR}/cutils_files_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(found1_pools_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/pools_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(found1_collections_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/collections_test.cpp
  DEPS vantor_foundation vantor_test_support)
vantor_test(found1_math_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/math_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(found1_scene_test LABEL foundation
  SOURCES ${FOUND1_TEST_DIR}/tick_manager_test.cpp ${FOUND1_TEST_DIR}/t2m_transform_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(found1_tlogger_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/tlogger_test.cpp DEPS vantor_foundation vantor_test_support)
vantor_test(found1_exports_test LABEL foundation SOURCES ${FOUND1_TEST_DIR}/exports_test.cpp
  DEPS vantor_foundation vantor_test_support vantor_script)
