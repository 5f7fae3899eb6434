# Foundation I: paths and hashed names, hashing and ciphers, pools, collections, math and ticks, the logger.
list(APPEND FOUNDATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/crc32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/hash_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cryptograph_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/g_utility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cutils_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cutils_folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cutils_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tlogger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/des_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/pool_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/vector_int.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/vector_utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/math_lib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/t2m_math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/real_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tick_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/foundation_exports.cpp
)
list(APPEND FOUNDATION_DEPS vantor_engine vantor_script OpenSSL::Crypto ZLIB::ZLIB)
