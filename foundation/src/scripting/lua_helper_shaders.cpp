// LuaHelper: materials pointed again at the shaders of the running app by name. Materials resolve their
// shader by name when used (Material::GetShader), so the refresh is the check that the app holds one.

#include <string>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

namespace {

// False when the app has no shader of the material's shader name.
bool Refresh(engine::Material& material) {
  engine::Shader* shader = engine::Shader::Find(material.ShaderName());
  if (!shader) return false;
  material.SetShaderName(shader->ShaderName());
  return true;
}

}  // namespace

void LuaHelper::RefreshShader(engine::Bundle* bundle) {
  if (!bundle || !bundle->IsAlive()) return;
  for (const engine::BundleEntry& entry : bundle->File().Entries()) {
    if (entry.type != engine::AssetType::Material) continue;
    auto* material = bundle->LoadAsset<engine::Material>(entry.name, engine::AssetType::Material);
    if (material && !Refresh(*material))
      engine::Log::Warning("unable to refresh shader: " + material->ShaderName() + " in material " + material->GetName());
  }
}

void LuaHelper::RefreshShader(engine::Object* object) {
  engine::SceneObject* root = SceneObjectOf(object);
  if (!root) return;
  for (engine::Component* component : root->GetComponentsInChildrenIf(
           [](const engine::Component& c) { return dynamic_cast<const engine::Renderer*>(&c) != nullptr; })) {
    // A renderer holds one material slot: its shared material (an instance, once made, is that slot),
    // so asking for the instance here would only make a copy.
    if (engine::Material* material = static_cast<engine::Renderer*>(component)->GetSharedMaterial()) Refresh(*material);
  }
}

}  // namespace Vantor::Utils
