# The chat demo (samples/chat): a private prosody, a script that logs in and sends one message, a C++
# peer that answers (tools/chat_peer's server and answering peer).
add_executable(chat_demo ${CMAKE_CURRENT_LIST_DIR}/chat_demo.cpp)
target_link_libraries(chat_demo PRIVATE vantor_options vantor_net vantor_chat_peer)
target_compile_definitions(chat_demo PRIVATE VANTOR_CHAT_DEMO_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/chat_demo.lua")
set_target_properties(chat_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/samples)
