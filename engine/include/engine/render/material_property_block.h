#pragma once
// engine::MaterialPropertyBlock: property values that one renderer lays over its material without
// changing the material (so renderers that share a material can differ, say, in their main texture).
// A renderer keeps a copy of the block it is given (Renderer::SetPropertyBlock); changing the block
// afterwards changes nothing until it is given again. A shared system object for scripts.
// Thread: main thread only.

#include <string_view>

#include "engine/math/color.h"
#include "engine/render/property_sheet.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float value) { sheet_.SetFloat(name, value); }
  void SetVector(std::string_view name, const Vector4& value) { sheet_.SetVector(name, value); }
  void SetColor(std::string_view name, const Color& value) { sheet_.SetVector(name, Vector4(value)); }
  void SetTexture(std::string_view name, Ref<Texture2D> texture) { sheet_.SetTexture(name, std::move(texture)); }
  float GetFloat(std::string_view name) const { return sheet_.GetFloat(name); }
  Vector4 GetVector(std::string_view name) const { return sheet_.GetVector(name); }
  Color GetColor(std::string_view name) const;
  Texture2D* GetTexture(std::string_view name) const { return sheet_.GetTexture(name); }
  // By property id (Shader::PropertyToID).
  void SetFloat(int id, float value) { sheet_.SetFloat(id, value); }
  void SetVector(int id, const Vector4& value) { sheet_.SetVector(id, value); }
  void SetColor(int id, const Color& value) { sheet_.SetVector(id, Vector4(value)); }
  void SetTexture(int id, Ref<Texture2D> texture) { sheet_.SetTexture(id, std::move(texture)); }
  float GetFloat(int id) const { return sheet_.GetFloat(id); }
  Vector4 GetVector(int id) const { return sheet_.GetVector(id); }
  Color GetColor(int id) const;
  Texture2D* GetTexture(int id) const { return sheet_.GetTexture(id); }

  bool IsEmpty() const { return sheet_.Empty(); }
  void Clear() { sheet_.Clear(); }
  const PropertySheet& Sheet() const { return sheet_; }

 private:
  PropertySheet sheet_;
};

}  // namespace engine
