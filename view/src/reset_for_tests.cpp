#include "view/reset_for_tests.h"

#include "ui/shared_materials_reset.h"
#include "view/render/anim_clock.h"
#include "view/render/billboard_camera.h"
#include "view/render/null_camera_manager.h"
#include "view/text/t_text.h"
#include "view/ui/detail_level.h"
#include "view/ui/vui_event.h"

namespace Vantor::View {

void ResetForTests() {
  AnimationClockSettings::ResetForTests();
  BillboardCamera::ResetForTests();
  NullCameraManager::ResetForTests();
  VuiExtend::VuiEvent::RemoveAllEvents();
  ResetSharedMaterials();
  SetDetailLevelSource(nullptr);
  TText::getValueFunc().Release();
}

}  // namespace Vantor::View
