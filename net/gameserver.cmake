# Game-server link: packet codec, stream coder, connection, fastest-address probe.
list(APPEND NET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/packet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/byte_array_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/stream_coder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/socket_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/link_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/net_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/address_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/kor_net.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/kor_net_proxy.cpp
  # Script glue: KorNet packets to "Net.netHandler", and the exported classes.
  ${CMAKE_CURRENT_LIST_DIR}/src/lua_net_listener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/net_exports.cpp
)
list(APPEND NET_DEPS vantor_engine vantor_script Threads::Threads)
