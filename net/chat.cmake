# The chat session over XMPP: element trees, the library thread on libstrophe, IQ waiters and the
# ChatNet component with its script surface.
list(APPEND NET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_element.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_msg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_jid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_wait_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_stanza.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_inbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_library_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_net.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/chat_exports.cpp
)
list(APPEND NET_DEPS PkgConfig::LIBSTROPHE vantor_engine vantor_script Threads::Threads)
