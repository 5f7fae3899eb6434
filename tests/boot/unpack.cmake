# The first-launch unpacker: archives packed by vantor-pack, damaged and hostile ones crafted with
# libarchive; the driver runs one unpack in a process of its own for the kill and full-disk tests.
add_executable(unpack-driver ${CMAKE_CURRENT_LIST_DIR}/unpack/unpack_driver.cpp)
target_link_libraries(unpack-driver PRIVATE vantor_options vantor_boot)
vantor_test(boot_unpack_test LABEL boot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/unpack/unpack_process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unpack/unpack_test.cpp
  DEPS vantor_boot vantor_packlib vantor_test_support vantor_script)
target_compile_definitions(boot_unpack_test PRIVATE UNPACK_DRIVER="$<TARGET_FILE:unpack-driver>"
                                                   VANTOR_PACK="$<TARGET_FILE:vantor-pack>")
add_dependencies(boot_unpack_test unpack-driver vantor-pack)
