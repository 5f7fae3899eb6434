#pragma once
// The script face of shader property access, shared by materials and property blocks: every setter
// and getter takes the property's name or its id (Shader.PropertyToID). An id that PropertyToID never
// gave is refused with a clear error.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_conv.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

// Scripts' ids are checked here, so that the C++ side may assert on them.
inline int CheckedId(int id, const char* operation) {
  if (Shader::IdToName(id).empty())
    throw BindingError(std::string(operation) + ": " + std::to_string(id) + " is no shader property id");
  return id;
}

// T offers SetFloat, SetVector, SetColor, SetTexture(key, Ref<Texture2D>), GetFloat, GetVector,
// GetColor and GetTexture by name and by id.
template <class T>
void RegisterPropertyAccess(ClassBuilder<T>& builder) {
  using Id = int;
  using Name = std::string_view;
  builder.Method("SetFloat", [](T& t, Name n, float v) { t.SetFloat(n, v); })
      .Method("SetFloat", [](T& t, Id id, float v) { t.SetFloat(CheckedId(id, "SetFloat"), v); })
      .Method("SetVector", [](T& t, Name n, const Vector4& v) { t.SetVector(n, v); })
      .Method("SetVector", [](T& t, Id id, const Vector4& v) { t.SetVector(CheckedId(id, "SetVector"), v); })
      .Method("SetColor", [](T& t, Name n, const Color& v) { t.SetColor(n, v); })
      .Method("SetColor", [](T& t, Id id, const Color& v) { t.SetColor(CheckedId(id, "SetColor"), v); })
      .Method("SetTexture", [](T& t, Name n, Texture2D* v) { t.SetTexture(n, Ref<Texture2D>(v)); })
      .Method("SetTexture", [](T& t, Id id, Texture2D* v) { t.SetTexture(CheckedId(id, "SetTexture"), Ref<Texture2D>(v)); })
      .Method("GetFloat", [](const T& t, Name n) { return t.GetFloat(n); })
      .Method("GetFloat", [](const T& t, Id id) { return t.GetFloat(CheckedId(id, "GetFloat")); })
      .Method("GetVector", [](const T& t, Name n) { return t.GetVector(n); })
      .Method("GetVector", [](const T& t, Id id) { return t.GetVector(CheckedId(id, "GetVector")); })
      .Method("GetColor", [](const T& t, Name n) { return t.GetColor(n); })
      .Method("GetColor", [](const T& t, Id id) { return t.GetColor(CheckedId(id, "GetColor")); })
      .Method("GetTexture", [](const T& t, Name n) { return t.GetTexture(n); })
      .Method("GetTexture", [](const T& t, Id id) { return t.GetTexture(CheckedId(id, "GetTexture")); });
}

}  // namespace engine
