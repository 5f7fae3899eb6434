# Connections to the platform's services: the native extension bridge to the Java side, launch
# telemetry and attribution, push and local notifications, crash reports, the analytics account,
# HTTP-DNS, the web view and audio, with their script exports.
list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/platform_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/unix_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/action_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/android_dev_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/http_sender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/curl_http_sender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_extension_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/native_extension_plugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/p_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/adjust.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/analytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/jpush_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tpush_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/bugly_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/talking_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/msdk_dns_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/web_view_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/web_view_mb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/audio_prefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/audio_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/platform_exports.cpp
)
list(APPEND PLATFORM_DEPS vantor_engine vantor_script vantor_javaside vantor_foundation vantor_loader
  CURL::libcurl nlohmann_json::nlohmann_json Threads::Threads)
