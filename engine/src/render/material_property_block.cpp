/*
 * Makes property blocks, which scripts hold through a shared pointer, usable from scripts with the
 * same property setters and getters as materials, added by RegisterPropertyAccess, and reads a
 * vector's x, y, z and w as a colour's r, g, b and a.
 */
#include "engine/render/material_property_block.h"

#include <memory>

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "render/property_id_args.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

Color MaterialPropertyBlock::GetColor(int id) const {
  const Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

void RegisterMaterialPropertyBlock() {
  ClassBuilder<MaterialPropertyBlock> builder("MaterialPropertyBlock");
  builder.Constructor([] { return std::make_shared<MaterialPropertyBlock>(); })
      .Property("isEmpty", &MaterialPropertyBlock::IsEmpty)
      .Method("Clear", &MaterialPropertyBlock::Clear);
  RegisterPropertyAccess(builder);
}

}  // namespace engine
