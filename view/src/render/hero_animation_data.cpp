/*
 * Registers three plain animation data types with the type builder, each with a default
 * constructor and fields that content fills. They have no component base, so they are values to
 * construct, not parts of a scene object.
 */
#include "view/render/hero_animation_data.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

void RegisterHeroAnimationMeshData() {
  engine::ClassBuilder<HeroAnimationMeshData>("HeroAnimationMeshData")
      .Constructor<>()
      .ContentField("vertices", &HeroAnimationMeshData::vertices);
}

void RegisterHeroActionData() {
  engine::ClassBuilder<HeroActionData>("HeroActionData")
      .Constructor<>()
      .ContentField("allMeshs", &HeroActionData::allMeshs)
      .ContentField("allFrames", &HeroActionData::allFrames);
}

void RegisterHeroAnimationData() {
  engine::ClassBuilder<HeroAnimationData>("HeroAnimationData")
      .Constructor<>()
      .ContentField("allActions", &HeroAnimationData::allActions);
}

}  // namespace Vantor::View
