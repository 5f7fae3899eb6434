# Downloads against the loopback HTTP peer: block mode against libcurl's easy interface in this
# process, and the bytes a resumed download fetches after a cut.
vantor_benchmark(bench_downloads SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_downloads.cpp
                 DEPS vantor_boot vantor_http_peer vantor_bench_paired vantor_bench_curl)
