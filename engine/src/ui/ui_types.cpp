// The one list of the UI area's registrations.

#include "engine/ui/ui_types.h"

#include "engine/input/input.h"
#include "engine/math/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/text_settings.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_mesh_builder.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

void RegisterUiTypes() {
  RegisterCamera();
  RegisterCanvas();
  RegisterCanvasScaler();
  RegisterRectTransformUtility();
  RegisterUiAssetTypes();
  RegisterFont();
  RegisterTextGenerationSettings();
  RegisterTextGenerator();
  RegisterUIVertex();
  RegisterUIMeshBuilder();
  RegisterGraphic();
  RegisterMaskableGraphic();
  RegisterBaseMeshEffect();
  RegisterImage();
  RegisterRawImage();
  RegisterText();
  RegisterCanvasGroup();
  RegisterUIDump();
  RegisterAnimationCurve();
  RegisterLayoutElement();
  RegisterSizeFitter();
  RegisterLayoutUtility();
  RegisterLayoutRebuilder();
  RegisterInput();
  RegisterEventData();
  RegisterUIRaycaster();
  RegisterEventSystem();
  RegisterUiEvents();
  RegisterEventTrigger();
  RegisterSelectable();
  RegisterButton();
  RegisterToggle();
  RegisterSlider();
  RegisterInputField();
  RegisterScrollView();
}

}  // namespace engine
