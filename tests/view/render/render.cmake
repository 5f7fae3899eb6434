# The view's sprites and effects (CTest label render): camera facing and its registry, the order
# setters, the scripts' camera holder, the shader id table and the atlas lookup; the component
# animation family, its clock and tool; Zel atlases, sprites and their batch renderers; and the same
# components driven from Lua.
set(VR ${CMAKE_CURRENT_LIST_DIR})
vantor_test(view_render_test LABEL render
  SOURCES
    ${VR}/anim_clock_test.cpp
    ${VR}/anim_frame_test.cpp
    ${VR}/anim_image_test.cpp
    ${VR}/anim_material_test.cpp
    ${VR}/anim_opening_test.cpp
    ${VR}/anim_script_test.cpp
    ${VR}/anim_tool_test.cpp
    ${VR}/anim_tween_test.cpp
    ${VR}/anim_tweens_test.cpp
    ${VR}/camera_facing_test.cpp
    ${VR}/render_order_test.cpp
  DEPS vantor_view vantor_test_support)
vantor_test(view_render_script_test LABEL render
  SOURCES ${VR}/render_script_test.cpp
  DEPS vantor_boot vantor_view vantor_test_support)

# A pop-up's opening through `vantor script --snapshot`, run as a child process.
vantor_test(view_render_snapshot_test LABEL render
  SOURCES ${VR}/anim_snapshot_test.cpp
  DEPS vantor_engine vantor_test_support)
target_compile_definitions(view_render_snapshot_test PRIVATE VANTOR_EXE="$<TARGET_FILE:vantor>")
add_dependencies(view_render_snapshot_test vantor)
vantor_test(view_zel_test LABEL render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/facing_rotation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_atlas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_batch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_dynamic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_pack_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zel_sprite_test.cpp
  DEPS vantor_view vantor_packlib vantor_test_support)
# NAME.atlas/ folders packed by vantor-pack's code and loaded back.
vantor_test(view_render_pack_test LABEL render
  SOURCES ${VR}/atlas_pack_test.cpp
  DEPS vantor_packlib vantor_view vantor_test_support)
# The environment and tree batches: pieces, batches, the manager and its script use; tree groups.
vantor_test(view_env_tree_test LABEL render
  SOURCES
    ${VR}/env_batch_test.cpp
    ${VR}/env_script_test.cpp
    ${VR}/tree_batch_test.cpp
  DEPS vantor_view vantor_test_support)
# The effect players, template placements and the chapter arrow, on a bundle packed by vantor-pack.
vantor_test(view_effect_players_test LABEL render
  SOURCES
    ${VR}/chapter_arrow_test.cpp
    ${VR}/effect_players_script_test.cpp
    ${VR}/effects_player_test.cpp
    ${VR}/effects_reference_test.cpp
  DEPS vantor_packlib vantor_view vantor_test_support)
# Thumbnail tiles: lookups, the manager, tiles and their generation, from C++ and from Lua.
vantor_test(view_thumbnail_test LABEL render
  SOURCES ${VR}/thumbnail_tile_test.cpp
  DEPS vantor_sample_sprites vantor_view vantor_test_support)
# The sprite demo of `make demo` on freshly packed samples.
add_test(NAME sprites_demo_check
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/sprites_demo_check $<TARGET_FILE:vantor-pack> $<TARGET_FILE:sprites_demo>
          ${PROJECT_SOURCE_DIR}/samples/sprites)
set_tests_properties(sprites_demo_check PROPERTIES LABELS render)
# The screen effects and baked lighting, the motion and material effect components, and their script use.
vantor_test(view_effects_test LABEL render
  SOURCES
    ${VR}/bake_manager_test.cpp
    ${VR}/effects_script_test.cpp
    ${VR}/motion_effects_test.cpp
    ${VR}/screen_effects_test.cpp
  DEPS vantor_view vantor_test_support)
