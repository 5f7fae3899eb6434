#pragma once
// ZelShadowSprite: the copy of a sprite drawn by a shadow renderer from its own (shadow) atlas, whose
// frames are indexed like the sprite's. Each update it follows its parent: enable, frame index,
// rotation, scale x rscale and position. The parent owns its shadow (`shadow`); the shadow holds the
// parent weakly, so the pair never keeps itself alive, and a shadow whose parent is gone stays still.
// Thread: main thread only.

#include <memory>

#include "view/render/zel_sprite.h"

namespace Vantor::View {

class ZelShadowSprite final : public ZelSprite {
 public:
  // Makes the shadow and sets it as parent->shadow (replacing any earlier one).
  static std::shared_ptr<ZelShadowSprite> Create(const std::shared_ptr<ZelSprite>& parent, float rscale);

  ZelShadowSprite(const engine::Color& color, float shadowScale) : ZelSprite(color), rscale(shadowScale) {}

  void UpdateMatrix() override;
  // Follows the parent only: a shadow has no behaviour of its own.
  void Update() override { UpdateMatrix(); }

  // Null once the parent is gone.
  std::shared_ptr<ZelSprite> Parent() const { return parent_.lock(); }

  float rscale = 1.0f;

 private:
  // The parent, weakly; `parentSprite_` is the same object, read while `parent_` has not expired
  // (main thread only), which spares every shadow two atomic counts a frame.
  std::weak_ptr<ZelSprite> parent_;
  const ZelSprite* parentSprite_ = nullptr;
};

}  // namespace Vantor::View
