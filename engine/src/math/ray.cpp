// Ray as scripts see it (ray.h holds its code): what a camera hands out for a screen point.

#include "engine/math/ray.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterRay() {
  ClassBuilder<Ray>("Ray", ClassKind::Value)
      .Constructor<>()
      .Constructor<Vector3, Vector3>()
      .Field("origin", &Ray::origin)
      .Field("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint);
}

}  // namespace engine
