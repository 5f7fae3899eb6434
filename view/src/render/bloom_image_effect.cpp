/*
 * Drives two shader powers, flare and light, on a material that is blitted over the camera image
 * while the effect plays. Play starts a fade that Update advances, and PlayForceOn holds both
 * powers at 1 instead. The component disables itself in Awake until one of these calls enables it.
 */
#include "view/render/bloom_image_effect.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/shader.h"
#include "exported_classes.h"
#include "view/render/shader_name_id_cache.h"

namespace Vantor::View {

void BloomImageEffect::Awake() {
  // The shader the app holds under the material's own shader name takes its place; materials find
  // their shader by name when used, so only a loaded one is named again.
  if (engine::Material* material = mat.Get())
    if (const engine::Shader* shader = engine::Shader::Find(material->ShaderName())) material->SetShaderName(shader->ShaderName());
  SetEnabled(false);
}

void BloomImageEffect::Play(bool in) {
  isForceOn = false;
  SetEnabled(true);
  // Only the fields are set here; the material receives them on the next Update.
  flare = _light = in ? 1.0f : 0.0f;
  isPlaying = true;
  isIn = in;
}

void BloomImageEffect::PlayForceOn() {
  isPlaying = true;
  SetEnabled(true);
  isForceOn = true;
  // Written once, since Update returns early while isForceOn is set. A later Play clears that
  // flag.
  WritePowers(1.0f, 1.0f);
}

void BloomImageEffect::Update() {
  if (!isPlaying || isForceOn) return;
  const float dt = static_cast<float>(GetSceneObject()->GetWorld().GetTime().DeltaTime());
  if (isIn) {
    // Light fades at half the rate of flare. Starting from 1, flare reaches 0 after 2 seconds,
    // when light is still at about 0.5.
    _light -= 0.25f * dt;
    flare -= 0.5f * dt;
    WritePowers(flare, _light);
    // Flare alone ends the fade, after its last values have been written.
    if (flare <= 0.0f) {
      SetEnabled(false);
      isPlaying = false;
    }
  } else {
    _light += 0.6f * dt;
    flare += dt;
    WritePowers(flare, _light);
  }
}

void BloomImageEffect::OnRenderImage(engine::CameraImage& image) {
  if (!isPlaying) return;
  if (const engine::Material* material = mat.Get()) image.Blit(*material);
}

void BloomImageEffect::WritePowers(float flarePower, float lightPower) {
  engine::Material* material = mat.Get();
  if (!material) return;
  material->SetFloat(ShaderNameIDCache::flarePower, flarePower);
  material->SetFloat(ShaderNameIDCache::lightPower, lightPower);
}

void RegisterBloomImageEffect() {
  using T = BloomImageEffect;
  engine::ClassBuilder<T>("BloomImageEffect")
      .Base<engine::Component>()
      .Method("Play", &T::Play)
      .Method("PlayForceOn", &T::PlayForceOn)
      .Property("mat", [](const T& b) { return b.mat.Get(); },
                [](T& b, engine::Material* m) { b.mat = engine::Ref<engine::Material>(m); })
      .ContentField("isPlaying", &T::isPlaying)
      .ContentField("isIn", &T::isIn)
      .ContentField("flare", &T::flare)
      .ContentField("_light", &T::_light)
      .ContentField("isForceOn", &T::isForceOn);
}

}  // namespace Vantor::View
