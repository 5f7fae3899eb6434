# The Java-side stand-in: typed calls, proxies, messages to scene objects, the call log and the Java
# classes the system names.
vantor_test(javaside_test LABEL javaside
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/java_call_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/java_message_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/java_classes_test.cpp
  DEPS vantor_javaside vantor_test_support)
