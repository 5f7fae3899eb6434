#include "engine/render/material_property_block.h"

#include <memory>

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "render/property_id_args.h"

namespace engine {

void RegisterMaterialPropertyBlock() {
  ClassBuilder<MaterialPropertyBlock> builder("MaterialPropertyBlock");
  builder.Constructor([] { return std::make_shared<MaterialPropertyBlock>(); })
      .Property("isEmpty", &MaterialPropertyBlock::IsEmpty)
      .Method("Clear", &MaterialPropertyBlock::Clear);
  RegisterPropertyAccess(builder);
}

}  // namespace engine
