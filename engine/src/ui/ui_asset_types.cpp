// The render assets that the UI classes hand to scripts (an image's sprite, a raw image's texture, a
// graphic's material), registered here until the render area registers its own: each only when no
// registration of it exists yet.

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterUiAssetTypes() {
  if (!ClassOfOrNull<Texture2D>()) {
    ClassBuilder<Texture2D>("Texture2D")
        .Base<Object>()
        .Property("width", &Texture2D::Width)
        .Property("height", &Texture2D::Height);
  }
  if (!ClassOfOrNull<Sprite>()) {
    ClassBuilder<Sprite>("Sprite")
        .Base<Object>()
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", [](const Sprite& s) { return s.GetRect(); })
        .Property("pivot", [](const Sprite& s) { return s.Pivot(); })
        .Property("pixelsPerUnit", &Sprite::PixelsPerUnit);
  }
  if (!ClassOfOrNull<Material>()) {
    ClassBuilder<Material>("Material")
        .Base<Object>()
        .Property("shaderName", [](const Material& m) { return m.ShaderName(); })
        .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetColor", &Material::SetColor)
        .Method("GetColor", &Material::GetColor)
        .Method("SetTexture", [](Material& m, std::string_view name, Texture2D* t) { m.SetTexture(name, Ref<Texture2D>(t)); })
        .Method("GetTexture", &Material::GetTexture)
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
  }
}

}  // namespace engine
