#pragma once
// A texture's offset on a material, stored as materials store texture placements: the vector
// "<name>_ST" = (scale x, scale y, offset x, offset y), its scale kept (1, 1 when unset).

#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"

namespace Vantor::View {

inline void SetTextureOffset(engine::Material& material, const std::string& textureName, const engine::Vector2& offset) {
  const std::string placement = textureName + "_ST";
  const engine::Vector4 old = material.HasProperty(placement) ? material.GetVector(placement) : engine::Vector4(1, 1, 0, 0);
  material.SetVector(placement, engine::Vector4(old.x, old.y, offset.x, offset.y));
}

}  // namespace Vantor::View
