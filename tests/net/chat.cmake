# The chat session: element trees and waiters (no server), and ChatClient / ChatNet against a private
# prosody that the tests start themselves (tools/chat_peer; skipped when prosody is not installed).

vantor_test(chat_test LABEL net
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_element_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_wait_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_stanza_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_net_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chat/chat_script_test.cpp
  DEPS vantor_net vantor_chat_peer vantor_test_support
)
# The stanza conversion is tested at its edge, through its private header.
target_include_directories(chat_test PRIVATE ${PROJECT_SOURCE_DIR}/net/src)
