// Shadow copies of Zel sprites (zel_shadow_sprite.h).

#include "view/render/zel_shadow_sprite.h"

namespace Vantor::View {

std::shared_ptr<ZelShadowSprite> ZelShadowSprite::Create(const std::shared_ptr<ZelSprite>& parent, float rscale) {
  auto shadow = std::make_shared<ZelShadowSprite>(parent->colors[0], rscale);
  shadow->parent_ = parent;
  shadow->parentSprite_ = parent.get();
  parent->shadow = shadow;
  return shadow;
}

void ZelShadowSprite::UpdateMatrix() {
  if (!parent_.expired()) {
    // Read before anything that may log: a log listener could let the parent go.
    const ZelSprite& p = *parentSprite_;
    const engine::Quaternion facing = p.cameraQuaternion;
    const engine::Vector3 parentScale = p.scale;
    const engine::Vector3 position = p.GetLocalPosition();
    enable = p.enable;
    if (p.hasFrameCorners) {
      // The parent has just resolved this frame: from the same atlas its corners and UVs are the lookup's.
      if (p.ShowsFrameOf(atlas)) {
        CopyFrameOf(p);
      } else {
        SetSpriteName(p.spriteName);
      }
    }
    cameraQuaternion = facing;
    scale = parentScale * rscale;
    SetLocalPosition(position);
  }
  ZelSprite::UpdateMatrix();
}

}  // namespace Vantor::View
