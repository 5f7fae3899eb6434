# The loader core: the per-frame pass and its operations against real bundles, HTTP (the core and
# the operations) against the loopback peer, the object-template pool, the icon and web-image loaders, language tables through
# the loader, and the log upload.
set(LOADER_CORE_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/core)
vantor_test(loader_core LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/loader_pass_test.cpp
          ${LOADER_CORE_TEST_DIR}/ab_load_test_test.cpp
  DEPS vantor_loader vantor_packlib vantor_test_support)
vantor_test(loader_http LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/http_test.cpp
          ${LOADER_CORE_TEST_DIR}/http_core_test.cpp
  DEPS vantor_loader vantor_packlib vantor_http_peer vantor_test_support)
vantor_test(loader_pool LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/prefab_pool_test.cpp
  DEPS vantor_loader vantor_packlib vantor_test_support)
vantor_test(loader_images LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/images_test.cpp
  DEPS vantor_loader vantor_packlib vantor_http_peer vantor_test_support)
vantor_test(loader_language LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/language_test.cpp
  DEPS vantor_loader vantor_packlib vantor_test_support)
vantor_test(loader_upload LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/upload_test.cpp
  DEPS vantor_loader vantor_packlib vantor_http_peer vantor_test_support)
vantor_test(loader_script LABEL loader
  SOURCES ${LOADER_CORE_TEST_DIR}/script_test.cpp
  DEPS vantor_loader vantor_packlib vantor_test_support)
target_compile_definitions(loader_script PRIVATE VANTOR_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples/bundles")
