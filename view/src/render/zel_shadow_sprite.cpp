// Shadow copies of Zel sprites (zel_shadow_sprite.h).

#include "view/render/zel_shadow_sprite.h"

namespace Vantor::View {

std::shared_ptr<ZelShadowSprite> ZelShadowSprite::Create(const std::shared_ptr<ZelSprite>& parent, float rscale) {
  auto shadow = std::make_shared<ZelShadowSprite>(parent->colors[0], rscale);
  shadow->parent = parent;
  parent->shadow = shadow;
  return shadow;
}

void ZelShadowSprite::UpdateMatrix() {
  if (const auto p = parent.lock()) {
    enable = p->enable;
    // The parent has just resolved this frame: from the same atlas its corners and UVs are the lookup's.
    if (p->hasFrameCorners) {
      if (p->ShowsFrameOf(atlas)) {
        CopyFrameOf(*p);
      } else {
        SetSpriteName(p->spriteName);
      }
    }
    cameraQuaternion = p->cameraQuaternion;
    scale = p->scale * rscale;
    SetLocalPosition(p->GetLocalPosition());
  }
  ZelSprite::UpdateMatrix();
}

}  // namespace Vantor::View
