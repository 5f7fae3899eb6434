// The one list of the UI area's registrations.

#include "engine/ui/ui_types.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void RegisterUiTypes() {
  RegisterCamera();
  RegisterCanvas();
  RegisterCanvasScaler();
  RegisterRectTransformUtility();
}

}  // namespace engine
