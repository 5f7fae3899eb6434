// engine::UIVertex: its registration.

#include "engine/ui/ui_vertex.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterUIVertex() {
  ClassBuilder<UIVertex>("UIVertex", ClassKind::Value)
      .Constructor<>()
      .Field("position", &UIVertex::position)
      .Field("normal", &UIVertex::normal)
      .Field("color", &UIVertex::color)
      .Field("uv0", &UIVertex::uv0)
      .Field("uv1", &UIVertex::uv1)
      .Field("uv2", &UIVertex::uv2)
      .Field("uv3", &UIVertex::uv3)
      .Field("tangent", &UIVertex::tangent)
      .StaticProperty("simpleVert", [] { return kSimpleVertex; })
      .Operator(Operator::Eq, [](const UIVertex& a, const UIVertex& b) { return a == b; });
}

}  // namespace engine
