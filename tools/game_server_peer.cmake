# The loopback game-server peer: a library for tests in-process and a program for the demo.
add_library(vantor_game_server_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/game_server_peer/game_server_peer.cpp)
target_include_directories(vantor_game_server_peer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/game_server_peer)
target_link_libraries(vantor_game_server_peer PUBLIC vantor_options vantor_net Threads::Threads)

add_executable(game_server_peer ${CMAKE_CURRENT_LIST_DIR}/game_server_peer/main.cpp)
target_link_libraries(game_server_peer PRIVATE vantor_options vantor_game_server_peer)
