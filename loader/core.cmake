# The loader core: the loader and its per-frame pass, the load operations, the HTTP operations on
# libcurl, the object-template pool, the icon and web-image loaders, the log upload and the loader's
# developer test component, with their script export.
list(APPEND LOADER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/wav_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/www_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/resources_load_operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/asset_bundle_download_operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/asset_bundle_load_asset_operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/http_load_operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/resources_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/resources_loader_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/localization_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/prefab_pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/adv_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/web_image_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tlogger_upload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ab_load_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/loader_core_exports.cpp
)
list(APPEND LOADER_DEPS vantor_engine vantor_script vantor_foundation CURL::libcurl Threads::Threads)
