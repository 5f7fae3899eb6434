# The chat session: element trees and waiters (no server), and ChatClient / ChatNet against a private
# prosody that the tests start themselves (skipped when prosody is not installed).
add_library(vantor_chat_test_server STATIC ${CMAKE_CURRENT_LIST_DIR}/chat/prosody_server.cpp)
target_include_directories(vantor_chat_test_server PUBLIC ${CMAKE_CURRENT_LIST_DIR}/chat)
target_link_libraries(vantor_chat_test_server PUBLIC vantor_options PRIVATE OpenSSL::Crypto)

vantor_test(chat_test LABEL net
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_element_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_wait_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_stanza_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_net_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_script_test.cpp
  DEPS vantor_net vantor_chat_test_server vantor_test_support
)
# The stanza conversion is tested at its edge, through its private header.
target_include_directories(chat_test PRIVATE ${PROJECT_SOURCE_DIR}/net/src)
