# The download client, the background bundle downloader and the expansion-file screen against the
# loopback HTTP peer of tools/http_peer.
vantor_test(boot_downloads_test LABEL boot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/downloads/http_peer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads/web_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads/background_download_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads/obb_screen_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloads/script_exports_test.cpp
  DEPS vantor_boot vantor_http_peer vantor_packlib vantor_test_support)
