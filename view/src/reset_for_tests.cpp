#include "view/reset_for_tests.h"

#include "view/render/billboard_camera.h"
#include "view/render/null_camera_manager.h"

namespace Vantor::View {

void ResetForTests() {
  BillboardCamera::ResetForTests();
  NullCameraManager::ResetForTests();
}

}  // namespace Vantor::View
