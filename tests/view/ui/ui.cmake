# The view's UI toolkit (CTest label ui): the event bridge driven by injected input and from Lua, the
# mesh effects on small streams, the shared materials and masks (renderers under masks included), the
# in-house shader from a packed bundle, a picture of a masked screen, named sprites and localised
# labels against packed bundles and the loopback peer, UI roots, page frames and groups, and the tiled
# grid layout, the virtualised script table, the elastic scroller with its sorted
# lists, the template list and the accordion.
vantor_test(view_ui_test LABEL ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/auto_hide_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/buttons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/click_animation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/circle_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gestures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_extension_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_teardown_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/localization_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/materials_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_effects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_entry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_gray_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/renderer_mask_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_fit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scroll_rect_table_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scroll_rect_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stars_back_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/t_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/t_list_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/t_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/t_ui_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_scroll_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_roots_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vui_event_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world_followers_test.cpp
  DEPS vantor_view vantor_packlib vantor_http_peer vantor_test_support)
