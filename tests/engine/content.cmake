# Content bundles: the container, the value codec, the asset kinds and the packer's round trips.
vantor_test(engine_content_container LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content/container_test.cpp
  DEPS vantor_engine)
vantor_test(engine_content_bundle LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content/bundle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/content/index_pack_test.cpp
  DEPS vantor_packlib vantor_test_support)
target_compile_definitions(engine_content_bundle PRIVATE VANTOR_PACK_EXE="$<TARGET_FILE:vantor-pack>")
add_dependencies(engine_content_bundle vantor-pack)
vantor_test(engine_content_data_asset LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content/data_asset_fields_test.cpp
  DEPS vantor_engine vantor_test_support)
