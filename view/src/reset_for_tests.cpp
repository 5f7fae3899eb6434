/*
 * Puts the view layer's static state back to a blank start, so that one test's leftovers do not
 * reach the next in the same process. Some classes clear themselves through their own reset call;
 * for others the accessor returns a reference, and the held value is overwritten, released or
 * emptied through it. State not listed in the function carries over.
 */
#include "view/reset_for_tests.h"

#include "ui/shared_materials_reset.h"
#include "view/render/anim_clock.h"
#include "view/render/billboard_camera.h"
#include "view/render/meb_manager.h"
#include "view/render/null_camera_manager.h"
#include "view/render/thumbnail_tile_manager.h"
#include "view/render/tree_sprite.h"
#include "view/text/n_text_input.h"
#include "view/text/t_text.h"
#include "view/ui/detail_level.h"
#include "view/ui/guide_helper.h"
#include "view/ui/localization.h"
#include "view/ui/message_box.h"
#include "view/ui/t_p_atlas_manager.h"
#include "view/ui/u_panel_gray.h"
#include "view/ui/ui_auto_root.h"
#include "view/ui/ui_layout_manager.h"
#include "view/ui/vui_event.h"

namespace Vantor::View {

void ResetForTests() {
  AnimationClockSettings::ResetForTests();
  BillboardCamera::ResetForTests();
  MEBManager::ResetForTests();
  NullCameraManager::ResetForTests();
  ThumbnailTileManager::ResetForTests();
  TreeSprite::Clear();
  VuiExtend::VuiEvent::RemoveAllEvents();
  ResetSharedMaterials();
  // Drops whatever source a test has installed.
  SetDetailLevelSource(nullptr);
  ::Localization::fnGetvalue().Release();
  TPAtlasManager::instance2018().reset();
  UI::MessageBox::ResetForTests();
  UPanelGray::textMat() = {};
  UPanelGray::imageMat() = {};
  // Empties the container in place.
  GuideHelper::dicBtns().clear();
  UIAutoRoot::instance() = {};
  UILayoutManager::Instance() = {};
  TText::getValueFunc().Release();
  NTextInput::isShownKeyboard() = false;
  NTextInput::ajc() = false;
}

}  // namespace Vantor::View
