/*
 * An image that can be mirrored left to right, bottom to top, or both.
 */
#include "view/ui/t_image.h"

#include "engine/core/type_builder.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

void TImage::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  // The base class has to fill the mesh first, since the flips work on what vh already holds.
  Image::OnPopulateMesh(vh);
  if (flipLR) TEffectUtils::AddFlipLR(GetRectTransform(), vh);
  if (flipBT) TEffectUtils::AddFlipBT(GetRectTransform(), vh);
}

void RegisterTImage() {
  engine::ClassBuilder<TImage>("TImage")
      .Base<engine::Image>()
      .Field("spriteName", &TImage::spriteName)
      .Field("flipLR", &TImage::flipLR)
      .Field("flipBT", &TImage::flipBT)
      .Property("alphaTex", &TImage::GetAlphaTex, &TImage::SetAlphaTex);
}

}  // namespace Vantor::View
