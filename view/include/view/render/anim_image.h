#pragma once
// Vantor::View::ImageAnimation: a flip-book of UI sprites on a FrameAnimation. Its frames are the
// sprites (length = their count, counted again after ReloadFrame); each shown frame puts
// sprites[currentFrame] on the image at its native size, with the image's pivot at the sprite's own
// (normalised) pivot. A missing image, a frame outside the list or a destroyed sprite fails that step
// with a clear error. `atlas` and `prevName` are kept for scripts.
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "view/render/anim_frame.h"
#include "view/render/atlas.h"

namespace Vantor::View {

class ImageAnimation : public FrameAnimation {
 public:
  ImageAnimation() = default;

  engine::Ref<engine::Image> image;
  engine::Ref<::Atlas> atlas;
  std::string prevName;
  std::vector<engine::Ref<engine::Sprite>> sprites;

 protected:
  void LoadFrame() override;
  void PlayIntervarl() override;
};

}  // namespace Vantor::View
