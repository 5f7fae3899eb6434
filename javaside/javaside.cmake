# The Java-side stand-in: typed calls by Java class and method name, proxies for Java interfaces,
# messages back to scene objects, the Java threads, the call log, and the Java classes and vendor SDK
# sides the system names, with what a desktop can honestly answer.
list(APPEND JAVASIDE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/java_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/java_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/call_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/java_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/device_facts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/random_hex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/java_runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/message_pump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/builtin_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/napi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qrta_sdk_plugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/notification_utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tpush_plugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/game_application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash_report_sdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/analytics_sdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/attribution_sdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/http_dns_resolver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/web_view_plugin.cpp
)
list(APPEND JAVASIDE_DEPS vantor_engine Threads::Threads)
