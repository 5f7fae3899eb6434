# The chat session: element trees and waiters (no server), and ChatClient / ChatNet against a private
# prosody that the tests start themselves (skipped when prosody is not installed).
add_library(vantor_chat_test_server STATIC ${TEST_DIR}/prosody_server.cpp)
target_include_directories(vantor_chat_test_server PUBLIC ${TEST_DIR})
target_link_libraries(vantor_chat_test_server PUBLIC vantor_options PRIVATE OpenSSL::Crypto)

vantor_test(chat_test LABEL chat
  SOURCES
    ${TEST_DIR}/chat_element_test.cpp
    ${TEST_DIR}/chat_wait_list_test.cpp
    ${TEST_DIR}/chat_stanza_test.cpp
    ${TEST_DIR}/chat_net_test.cpp
    ${TEST_DIR}/chat_client_test.cpp
    ${TEST_DIR}/chat_session_test.cpp
    ${TEST_DIR}/chat_script_test.cpp
  DEPS vantor_net vantor_chat_test_server vantor_test_support
)
# The stanza conversion is tested at its edge, through its private header.
target_include_directories(chat_test PRIVATE ${PROJECT_SOURCE_DIR}/net/src)
