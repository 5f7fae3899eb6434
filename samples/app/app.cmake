# The sample app package that `vantor run` starts without --app, and the sample update, assembled in the
# build tree from samples/app/ (and the screens of samples/ui, samples/text) by vantor-pack.
file(GLOB_RECURSE sample_app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/* ${CMAKE_CURRENT_LIST_DIR}/../ui/*
     ${CMAKE_CURRENT_LIST_DIR}/../text/*)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/samples/app/app.json
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-package $<TARGET_FILE:vantor-pack> ${PROJECT_BINARY_DIR}/samples/app
          ${PROJECT_BINARY_DIR}/samples/app-update
  DEPENDS vantor-pack ${sample_app_sources}
  COMMENT "Assembling the sample app package")
add_custom_target(sample_app ALL DEPENDS ${PROJECT_BINARY_DIR}/samples/app/app.json)
