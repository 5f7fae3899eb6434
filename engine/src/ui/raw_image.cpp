// engine::RawImage: a textured quad with its own texture coordinates.

#include "engine/ui/raw_image.h"

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"
#include "ui/ui_format.h"

namespace engine {

// A quad is drawn from the pixel-adjusted rectangle, with a settable part of the texture mapped
// onto it. The setters ignore equal values and otherwise mark only what they affect, material or
// vertices, and OnPopulateMesh reads the current values when the mesh is built.
void RawImage::SetTexture(Texture2D* texture) {
  if (texture_.Get() == texture) return;
  texture_ = Ref<Texture2D>(texture);
  // The texture changes what is drawn with, not the mesh.
  SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
  if (uvRect_ == rect) return;
  uvRect_ = rect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  const Texture2D* texture = texture_.Get();
  RectTransform* rect = GetRectTransform();
  if (!texture || !rect) return;
  // With both anchors equal the parent's size adds nothing, so sizeDelta alone is the size.
  rect->SetAnchorMax(rect->GetAnchorMin());
  // Only the shown part of the texture counts: a 256 by 128 texture with a uv width of 0.5 and
  // height of 1 gives 128 by 128.
  rect->SetSizeDelta({texture->Width() * uvRect_.width, texture->Height() * uvRect_.height});
}

void RawImage::OnPopulateMesh(UIMeshBuilder& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32& color = GetColor32();
  const Rect& uv = uvRect_;
  vh.Clear();
  vh.AddSimpleQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}, color);
}

std::string RawImage::Describe() const {
  const Texture2D* texture = texture_.Get();
  return "RawImage" + DescribeColor() + " texture=" + (texture ? texture->GetName() : std::string("none")) +
         " uvRect=" + ui_format::Text(uvRect_);
}

void RegisterRawImage() {
  ClassBuilder<RawImage>("RawImage")
      .Base<MaskableGraphic>()
      .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
      .Property("uvRect", [](const RawImage& r) { return r.GetUvRect(); }, &RawImage::SetUvRect)
      .Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace engine
