# Game-server link tests against the loopback peer of tools/game_server_peer.
vantor_test(net_gameserver_test LABEL net
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/packet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/stream_coder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/connection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/link_faults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/gate_barrier_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/address_probe_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/kor_net_component_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameserver/lua_glue_test.cpp
  DEPS vantor_net vantor_game_server_peer vantor_test_support)
# The stream coder's wide loops are checked one by one (the coder itself runs only the fastest).
target_include_directories(net_gameserver_test PRIVATE ${PROJECT_SOURCE_DIR}/net/src)
