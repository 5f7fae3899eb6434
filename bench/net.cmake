# Game-server link: coded echo through the loopback peer against a raw TCP echo, and the round trip.
vantor_benchmark(bench_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/net_bench.cpp
                 DEPS vantor_net vantor_game_server_peer vantor_bench_paired)
