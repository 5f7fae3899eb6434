// The one list of the UI area's registrations.

#include "engine/ui/ui_types.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/size_fitter.h"

namespace engine {

void RegisterUiTypes() {
  RegisterCamera();
  RegisterCanvas();
  RegisterCanvasScaler();
  RegisterRectTransformUtility();
  RegisterLayoutElement();
  RegisterSizeFitter();
  RegisterLayoutUtility();
  RegisterLayoutRebuilder();
}

}  // namespace engine
