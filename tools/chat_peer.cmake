# The chat peer: a private prosody and a peer that answers, as a library for the chat tests and the chat
# demo, and a program for the demo and the `vantor run` sample test.
add_library(vantor_chat_peer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/chat_peer/answering_peer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_peer/child_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_peer/prosody_server.cpp)
target_include_directories(vantor_chat_peer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/chat_peer)
target_link_libraries(vantor_chat_peer PUBLIC vantor_options vantor_net PRIVATE OpenSSL::Crypto)

add_executable(chat_peer ${CMAKE_CURRENT_LIST_DIR}/chat_peer/main.cpp)
target_link_libraries(chat_peer PRIVATE vantor_options vantor_chat_peer)
