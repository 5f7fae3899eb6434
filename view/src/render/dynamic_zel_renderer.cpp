// One Zel renderer per atlas name (dynamic_zel_renderer.h).

#include "view/render/dynamic_zel_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "view/render/zel_animation_sprite.h"
#include "view/render/zel_renderer.h"

namespace Vantor::View {

DynamicZelRenderer::DynamicZelRenderer() = default;
DynamicZelRenderer::~DynamicZelRenderer() = default;

// Finds or creates the renderer for the name, then refreshes the sprite once it is attached. The
// sprite must not be null, as it is dereferenced here.
void DynamicZelRenderer::AddAnimationSprite(const std::string& n, const std::shared_ptr<ZelAnimationSprite>& sprite) {
  CreateOne(n)->AddChild(sprite, 0);
  sprite->Refresh();
}

void DynamicZelRenderer::RemoveAnimationSprite(const std::shared_ptr<ZelAnimationSprite>& sprite) {
  ZelRenderer* renderer = sprite ? sprite->parentRenderer.Get() : nullptr;
  if (!renderer) return;
  // Copied before the renderer is cleared, so the map lookup below does not depend on what that
  // leaves in the field.
  const std::string name = renderer->dynamicAtlasName;
  // The renderer is cleared only when this call removed its last child.
  if (!renderer->RemoveChild(sprite) || renderer->ChildCount() != 0) return;
  renderer->ClearDynamicRenderer();
  // Only this renderer's entry: a newer renderer of the same name keeps its own.
  auto it = map.find(name);
  if (it != map.end() && (it->second.Get() == renderer || !it->second)) map.erase(it);
}

// Returns the same renderer for repeated calls with one name, as long as it lives.
ZelRenderer* DynamicZelRenderer::CreateOne(const std::string& atlasName) {
  auto it = map.find(atlasName);
  if (it != map.end()) {
    if (ZelRenderer* live = it->second.Get()) return live;
    map.erase(it);  // destroyed with its scene behind our back: make a new one
  }
  engine::SceneObject* self = GetSceneObject();
  engine::SceneObject* child = self->GetWorld().CreateObject("DynamicZelRenderer_" + atlasName);
  // The local values below place the child exactly on this object, with no offset, turn or scaling
  // of its own.
  child->GetTransform()->SetParent(GetTransform(), false);
  child->GetTransform()->SetLocalPosition(engine::Vector3::zero);
  child->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
  child->GetTransform()->SetLocalScale(engine::Vector3::one);
  child->SetLayer(self->GetLayer());
  auto* renderer = child->AddComponent<ZelRenderer>();
  // Camera, sort order and bounds are handed over at creation; a reused renderer is not given them
  // again by this method.
  renderer->CreateWithDynamic(this, renderCamera.Get(), sortOrder, atlasName, bounds);
  // emplace does not replace an existing key, which is why a dead entry has to be erased above.
  map.emplace(atlasName, renderer);
  return renderer;
}

void RegisterDynamicZelRenderer() {
  engine::ClassBuilder<DynamicZelRenderer>("DynamicZelRenderer")
      .Base<engine::Component>()
      .Field("renderCamera", &DynamicZelRenderer::renderCamera)
      .Field("sortOrder", &DynamicZelRenderer::sortOrder)
      .Field("bounds", &DynamicZelRenderer::bounds);
}

}  // namespace Vantor::View
