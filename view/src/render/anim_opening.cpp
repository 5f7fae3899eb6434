// PageAnimation and PopupAnim: a page's fade-in and a pop-up's grow-and-fade.

#include "view/render/anim_opening.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_curve_manager.h"
#include "view/render/anim_scale.h"
#include "view/render/anim_tool.h"

namespace Vantor::View {

// Runs on each enable, so a page shown again fades in again, over one second.
void PageAnimation::OnEnable() { AnimationTool::ShowObjectWithAlpha(GetSceneObject(), 1.0f); }

// Builds both tweens at run time from the first curve of the CurveManager, so growth and fade
// share one shape and one length of 0.3 seconds.
void PopupAnim::Start() {
  engine::SceneObject* object = GetSceneObject();
  object->AddComponent<engine::CanvasGroup>();
  CurveManager* curves = CurveManager::instance();
  if (!curves || curves->curves.empty())
    throw std::runtime_error("PopupAnim on '" + GetName() + "' needs a CurveManager with at least one curve");
  const engine::AnimationCurve& curve = curves->curves[0];

  auto* scale = object->AddComponent<ScaleAnimation>();
  scale->isAutoPlay = true;
  scale->duration = 0.3f;
  scale->from = engine::Vector3(0.5f, 0.5f, 0.5f);
  scale->to = engine::Vector3(1, 1, 1);
  scale->animationCurve = curve;
  // Play is called by hand, after the fields are set: AddComponent has already returned when
  // isAutoPlay and the end points are written, so it cannot have started the tween with these
  // values.
  scale->Play(0.0f);

  auto* alpha = object->AddComponent<AlphaAnimation>();
  alpha->isAutoPlay = true;
  alpha->duration = 0.3f;
  alpha->from = 0;
  alpha->to = 1;
  alpha->animationCurve = curve;
  alpha->Play(0.0f);
}

// Content places them on screens; scripts do not see them.
void RegisterPageAnimation() { engine::ClassBuilder<PageAnimation>("PageAnimation").Base<engine::Component>(); }

void RegisterPopupAnim() { engine::ClassBuilder<PopupAnim>("PopupAnim").Base<engine::Component>(); }

}  // namespace Vantor::View
