# Downloads: the resumable download client and its pooled form, the background bundle downloader and
# the expansion-file download screen.
list(APPEND BOOT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/download_threads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/download_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/curl_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/block_thead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/download_operation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/breakpoint_web_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/web_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/back_ground_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/background_task.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/back_ground_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/auto_hot_res_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/obb_progress_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/form_post.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/break_point_download.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/download_exports.cpp
)
list(APPEND BOOT_DEPS vantor_engine vantor_script vantor_foundation vantor_loader CURL::libcurl Threads::Threads)
