# vantor-pack: the content packer (bundles from source folders, the bundle index, the app data archive). The packing
# code is a library so that tests build real bundles in-process with the same code.
add_library(vantor_packlib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/json_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/wav_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/zel_atlas_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/asset_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/atlas_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/bundle_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/frame_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/index_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/png_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/script_packer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/seven_zip_packer.cpp
)
target_include_directories(vantor_packlib PUBLIC ${CMAKE_CURRENT_LIST_DIR}/vantor_pack)
target_link_libraries(vantor_packlib PUBLIC vantor_options vantor_engine vantor_foundation
                      nlohmann_json::nlohmann_json)

add_executable(vantor-pack ${CMAKE_CURRENT_LIST_DIR}/vantor_pack/main.cpp)
target_link_libraries(vantor-pack PRIVATE vantor_packlib)
