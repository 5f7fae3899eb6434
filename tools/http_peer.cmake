# The loopback HTTP peer: a library that tests start in-process, and the http_peer program for the demo
# and manual runs. Debian builds cpp-httplib as a shared library, so the peer links it through
# pkg-config on top of the header target.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(vantor_http_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/http_peer/http_peer.cpp)
target_include_directories(vantor_http_peer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/http_peer)
target_link_libraries(vantor_http_peer PUBLIC vantor_options PRIVATE vantor_httplib PkgConfig::CPP_HTTPLIB ZLIB::ZLIB
                      Threads::Threads)

add_executable(http_peer ${CMAKE_CURRENT_LIST_DIR}/http_peer/main.cpp)
target_link_libraries(http_peer PRIVATE vantor_options vantor_http_peer)
