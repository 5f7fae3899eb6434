# Game-server link: coded echo through the loopback peer against a raw TCP echo, the round trip, and the
# stream coder's wide loops one by one.
vantor_benchmark(bench_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/net_bench.cpp
                 DEPS vantor_net vantor_game_server_peer vantor_bench_paired)
target_include_directories(bench_net PRIVATE ${PROJECT_SOURCE_DIR}/net/src)
