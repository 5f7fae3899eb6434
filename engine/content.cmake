# Content bundles: the container reader and writer, the value tree, the asset kinds and the bundle
# object of the engine stand-in.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/content/asset_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/content_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/byte_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/content_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/bundle_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/bundle_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/asset_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/asset_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/png_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/content_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/asset_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/assets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/object_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/bundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/content/bundle_scene_source.cpp
)
list(APPEND ENGINE_DEPS ZLIB::ZLIB PNG::PNG Threads::Threads)
