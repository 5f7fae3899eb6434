#pragma once
// TImage (a global script class): the engine's image with the in-house material rule
// (in_house_graphic.h: `ctrl`, `alphaTex`, the material getter) and two mirrorings applied after the
// engine's mesh: `flipLR` (TEffectUtils::AddFlipLR) first, then `flipBT`; a flag change shows at the
// next rebuild. `spriteName` is kept for the scripts; nothing here reads it.
// Thread: main thread only.

#include <string>

#include "engine/ui/image.h"
#include "view/ui/in_house_graphic.h"

namespace Vantor::View {

class TImage : public InHouseGraphic<engine::Image> {
 public:
  TImage() = default;

  std::string spriteName;
  bool flipLR = false;
  bool flipBT = false;

 protected:
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;
};

}  // namespace Vantor::View
