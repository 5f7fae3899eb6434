# The platform services: the native extension bridge, telemetry and attribution, push, crash reports,
# analytics account, HTTP-DNS, web view and audio, and their script surface. The uploads are checked
# against loopback HTTP peers.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

vantor_test(platform_bridge_test LABEL platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/http_peers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_extension_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/role_info_upload_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/p_report_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/init_sdks_test.cpp
  DEPS vantor_platform vantor_httplib PkgConfig::CPP_HTTPLIB OpenSSL::Crypto vantor_test_support)

vantor_test(platform_services_test LABEL platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/push_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/service_glue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/web_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio_manager_test.cpp
  DEPS vantor_platform vantor_test_support)

vantor_test(platform_script_test LABEL platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/script_surface_test.cpp
  DEPS vantor_platform vantor_test_support)
