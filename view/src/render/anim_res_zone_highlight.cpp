// ResZoneHighLightAnimation: the tint of a resource zone's shared material.

#include "view/render/anim_res_zone_highlight.h"

#include <stdexcept>

#include "anim_lerp.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderer.h"

namespace Vantor::View {

void ResZoneHighLightAnimation::Awake() {
  ColorAnimation::Awake();
  if (auto* renderer = GetSceneObject()->GetComponentInChildren<engine::MeshRenderer>(false))
    smat = engine::Ref<engine::Material>(renderer->GetSharedMaterial());
}

void ResZoneHighLightAnimation::TweenPlayIntervarl(float value) {
  engine::Material* material = smat.Get();
  if (!material) throw std::runtime_error("ResZoneHighLightAnimation on '" + GetName() + "' has no shared material (smat)");
  material->SetColor("_TintColor", ClampedLerp(from, to, value));
}

// Content places it on zones; scripts reach no member of its own.
void RegisterResZoneHighLightAnimation() {
  engine::ClassBuilder<ResZoneHighLightAnimation>("ResZoneHighLightAnimation")
      .Base<ColorAnimation>()
      .ContentField("smat", &ResZoneHighLightAnimation::smat);
}

}  // namespace Vantor::View
