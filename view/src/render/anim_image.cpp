// ImageAnimation: a UI image stepping through a list of sprites.

#include "view/render/anim_image.h"

#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

// Three sprites give length 3 and frames 0 to 2. Read once per load, so a changed list counts only
// after ReloadFrame.
void ImageAnimation::LoadFrame() { SetLength(static_cast<float>(sprites.size())); }

void ImageAnimation::PlayIntervarl() {
  engine::Image* target = image.Get();
  if (!target) throw std::runtime_error("ImageAnimation on '" + GetName() + "' has no image");
  const int frame = currentFrame();
  // Scripts can set length past the end of the list, and ShowFrame takes any finite frame, so the
  // index is checked here.
  if (frame < 0 || frame >= static_cast<int>(sprites.size()))
    throw std::out_of_range("ImageAnimation on '" + GetName() + "': frame " + std::to_string(frame) + " is outside its " +
                            std::to_string(sprites.size()) + " sprites");
  engine::Sprite* sprite = sprites[static_cast<std::size_t>(frame)].Get();
  if (!sprite) throw std::runtime_error("ImageAnimation on '" + GetName() + "': sprite " + std::to_string(frame) + " is destroyed");
  target->SetSprite(sprite);
  // After SetSprite, since the size is the new sprite's. The pivot follows it too, so frames of
  // different sizes stay aligned on their pivots.
  target->SetNativeSize();
  if (engine::RectTransform* rect = target->GetRectTransform()) rect->SetPivot(sprite->Pivot());
}

void RegisterImageAnimation() {
  using T = ImageAnimation;
  engine::ClassBuilder<T>("ImageAnimation")
      .Base<FrameAnimation>()
      .Field("image", &T::image)
      .Field("atlas", &T::atlas)
      .Field("prevName", &T::prevName)
      .Field("sprites", &T::sprites);
}

}  // namespace Vantor::View
