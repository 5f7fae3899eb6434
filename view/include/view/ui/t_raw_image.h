#pragma once
// TRawImage (a global script class): the engine's raw image with the in-house material rule
// (in_house_graphic.h: `ctrl`, `alphaTex`, the material getter).
// Thread: main thread only.

#include "engine/ui/raw_image.h"
#include "view/ui/in_house_graphic.h"

namespace Vantor::View {

class TRawImage : public InHouseGraphic<engine::RawImage> {
 public:
  TRawImage() = default;
};

}  // namespace Vantor::View
