# Requests and groups, bundle cache and counts, the bundle index, the manifest manager, URI groups and
# HTTP-DNS, against real bundles and indexes written by the packer.
vantor_test(loader_bundles LABEL loader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/request_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/group_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cache_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/manifest_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/name_index_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/uri_group_test.cpp
  DEPS vantor_loader vantor_packlib vantor_test_support)
