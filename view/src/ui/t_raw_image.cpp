/*
 * Registers the raw image type with the engine, routing alphaTex through its getter and setter.
 */
#include "view/ui/t_raw_image.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void RegisterTRawImage() {
  engine::ClassBuilder<TRawImage>("TRawImage")
      .Base<engine::RawImage>()
      .Property("alphaTex", &TRawImage::GetAlphaTex, &TRawImage::SetAlphaTex);
}

}  // namespace Vantor::View
