/*
 * Two components that write values to their renderer's instance material every frame. UVAnimation
 * scrolls a texture by the time since its Awake, and ShadowHeightAdjust passes on the object's
 * height plus an adjustment. Both fetch the material once in Awake through InstanceMaterialOf and
 * do nothing while they have none.
 */
#include "view/render/material_effects.h"

#include "anim_checks.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "texture_offset.h"
#include "view/render/shader_name_id_cache.h"

namespace Vantor::View {

namespace {

double GameTime(const engine::Component& c) { return c.GetSceneObject()->GetWorld().GetTime().Time(); }

// The renderer on `self`'s object and its instance material (null when either is missing).
engine::Material* InstanceMaterialOf(engine::Component& self, engine::Ref<engine::Renderer>& renderer) {
  // Overwrites the caller's reference even when no renderer is found, so an earlier value does not
  // linger.
  renderer = engine::Ref<engine::Renderer>(self.GetSceneObject()->GetComponent<engine::Renderer>());
  return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

void UVAnimation::Awake() {
  startTime = static_cast<float>(GameTime(*this));
  mat = engine::Ref<engine::Material>(InstanceMaterialOf(*this, rend));
}

void UVAnimation::Update() {
  engine::Material* material = mat.Get();
  if (!material) return;
  const float elapsed = static_cast<float>(GameTime(*this)) - startTime;
  // Computed from total time, not added up per frame, so the frame rate does not matter: uSpeed
  // 0.5 gives 1.5 after 3 seconds. Changing a speed midway makes the offset jump, from 1 to 2 if
  // 0.1 becomes 0.2 at 10 seconds.
  SetTextureOffset(*material, property, engine::Vector2(elapsed * uSpeed, elapsed * vSpeed));
}

void ShadowHeightAdjust::Awake() {
  Mat = engine::Ref<engine::Material>(InstanceMaterialOf(*this, MR));
  WriteHeight();
}

// Repeated every frame because the object may move up or down; at y = 2 with AdjustHeight 0.5 the
// shader gets 2.5.
void ShadowHeightAdjust::Update() { WriteHeight(); }

void ShadowHeightAdjust::WriteHeight() {
  if (engine::Material* material = Mat.Get())
    material->SetFloat(ShaderNameIDCache::_groundHeight, AdjustHeight + GetTransform()->GetPosition().y);
}

void RegisterUVAnimation() {
  using T = UVAnimation;
  // Speeds set through these properties pass CheckFinite first, as they are multiplied straight
  // into the texture offset.
  engine::ClassBuilder<T>("UVAnimation")
      .Base<engine::Component>()
      .Property("uSpeed", [](const T& u) { return u.uSpeed; },
                [](T& u, float v) { u.uSpeed = CheckFinite("uSpeed", "the speed", v); })
      .Property("vSpeed", [](const T& u) { return u.vSpeed; },
                [](T& u, float v) { u.vSpeed = CheckFinite("vSpeed", "the speed", v); })
      .Field("property", &T::property)
      .ContentField("startTime", &T::startTime)
      .ContentField("rend", &T::rend)
      .ContentField("mat", &T::mat);
}

void RegisterShadowHeightAdjust() {
  using T = ShadowHeightAdjust;
  engine::ClassBuilder<T>("ShadowHeightAdjust")
      .Base<engine::Component>()
      .ContentField("MR", &T::MR)
      .ContentField("Mat", &T::Mat)
      .ContentField("AdjustHeight", &T::AdjustHeight);
}

}  // namespace Vantor::View
