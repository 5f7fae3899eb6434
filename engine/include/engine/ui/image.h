#pragma once
// engine::Image: a graphic that draws a sprite (or plain colour without one) over its rectangle.
//
// - Simple: the whole sprite stretched over the pixel-adjusted rectangle.
// - Filled with FillMethod Horizontal or Vertical: the part fillAmount (0..1) of the rectangle and of
//   the sprite, growing from fillOrigin (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top); no
//   vertices at all below a fill of 0.001.
// - Sliced and Tiled (and the radial fills) are not built: such an image is drawn as Simple.
// Texture coordinates are the sprite's rectangle over its texture's size (origin bottom left).
// SetNativeSize: the rectangle takes the sprite's rectangle in pixels (anchors joined at anchorMin).
// Layout: an ILayoutElement of priority 0 whose preferred size is that native size (0 without a
// sprite); min 0, flexible -1. A new sprite marks the layout.
//
// Thread: main thread only.

#include <string>

#include "engine/render/sprite.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class Image : public MaskableGraphic, public NaturalSizeLayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1 };

  Image() = default;

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float GetFillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);

  Texture2D* GetMainTexture() const override;
  void SetNativeSize();
  std::string Describe() const override;

  float GetPreferredWidth() const override;
  float GetPreferredHeight() const override;

 protected:
  void OnPopulateMesh(UIMeshBuilder& vh) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
