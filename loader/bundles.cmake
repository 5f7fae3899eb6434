# Content requests and groups, the bundle cache and reference counts, the bundle index, the manifest
# manager and settings assets, URI groups and HTTP-DNS.
list(APPEND LOADER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/string_hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/loading_event_arg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/load_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/parsed_uri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/c_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/bundle_ground_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cache_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cache_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/count_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/reference_count.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/file_manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/manifest_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/vantor_setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/uri_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/http_dns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/loader_exports.cpp
)
list(APPEND LOADER_DEPS vantor_engine vantor_script vantor_foundation)
