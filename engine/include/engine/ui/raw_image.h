#pragma once
// engine::RawImage: a graphic that draws a texture (or plain colour without one) over its rectangle,
// with the texture coordinates of `uvRect` (default the whole texture). SetNativeSize: the rectangle
// takes the texture's size times the uvRect's size, in pixels.
//
// Thread: main thread only.

#include <string>

#include "engine/render/texture.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
 public:
  RawImage() = default;

  Texture2D* GetTexture() const { return texture_.Get(); }
  void SetTexture(Texture2D* texture);
  const Rect& GetUvRect() const { return uvRect_; }
  void SetUvRect(const Rect& rect);

  Texture2D* GetMainTexture() const override { return texture_.Get(); }
  void SetNativeSize();
  std::string Describe() const override;

 protected:
  void OnPopulateMesh(UIMeshBuilder& vh) override;

 private:
  Ref<Texture2D> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
