// engine::Image: simple and filled sprite quads.

#include "engine/ui/image.h"

#include <sstream>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"
#include "engine/math/vector4.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"
#include "ui/ui_format.h"

namespace engine {

namespace {

// The sprite's rectangle over its texture, as (uMin, vMin, uMax, vMax); the whole texture without one.
Vector4 OuterUv(const Sprite* sprite) {
  // A null sprite and a sprite without a texture both end up as a null texture, so the one test
  // below covers them.
  const Texture2D* texture = sprite ? sprite->GetTexture() : nullptr;
  // Also keeps the divisions below from dividing by zero when a texture has no width or height.
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
  const Rect& r = sprite->GetRect();
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  // Pixels become fractions of the texture: a rectangle from x 32 to x 96 on a texture 256 wide
  // gives u from 0.125 to 0.375.
  return {r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h};
}

// Shortens one axis of a quad (positions and coordinates as (min, max) pairs) to `amount` from its
// start (fromEnd: from its end).
void Fill(float& min, float& max, float& uvMin, float& uvMax, float amount, bool fromEnd) {
  if (fromEnd) {
    // The max edge stays put. With min 0, max 200 and amount 0.25, min becomes 150, and
    // coordinates 0 to 1 become 0.75 to 1. Positions and coordinates shrink by the same fraction,
    // so the picture is cropped and not squashed.
    min = max - (max - min) * amount;
    uvMin = uvMax - (uvMax - uvMin) * amount;
  } else {
    // The min edge stays put: 0 to 200 at amount 0.25 becomes 0 to 50.
    max = min + (max - min) * amount;
    uvMax = uvMin + (uvMax - uvMin) * amount;
  }
}

const char* ImageTypeName(Image::Type type) {
  switch (type) {
    case Image::Type::Simple: return "Simple";
    case Image::Type::Sliced: return "Sliced";
    case Image::Type::Tiled: return "Tiled";
    case Image::Type::Filled: return "Filled";
  }
  // Reached only by a value outside the enum. The switch has no default label, so a compiler can
  // warn when a new Type lacks a case.
  return "?";
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
  if (sprite_.Get() == sprite) return;
  sprite_ = Ref<Sprite>(sprite);
  SetAllDirty();
  // The sprite's rectangle is the preferred size, so a new sprite can move the layout as well as
  // change the picture.
  LayoutRebuilder::MarkLayoutDirty(*this);
}

// The width of the sprite's rectangle, not of its whole texture; 0 without a sprite.
float Image::GetPreferredWidth() const {
  const Sprite* sprite = sprite_.Get();
  return sprite ? sprite->GetRect().width : 0.0f;
}

float Image::GetPreferredHeight() const {
  const Sprite* sprite = sprite_.Get();
  return sprite ? sprite->GetRect().height : 0.0f;
}

void Image::OnEnable() {
  MaskableGraphic::OnEnable();
  LayoutRebuilder::MarkLayoutDirty(*this);
}

// No longer active, so marked without the activity test: the layout must drop this image's answers.
void Image::OnDisable() {
  MaskableGraphic::OnDisable();
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Image::SetType(Type type) {
  if (type_ == type) return;
  type_ = type;
  // The type changes neither the preferred size nor the texture, so only the mesh is marked.
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (fillMethod_ == method) return;
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  if (fillOrigin_ == origin) return;
  // Stored without a range check: OnPopulateMesh compares it with 1, and every other value fills
  // from the start of the axis.
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image compares 1 with 1 and marks
  // nothing.
  amount = Mathf::Clamp01(amount);
  if (fillAmount_ == amount) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

Texture2D* Image::GetMainTexture() const {
  const Sprite* sprite = sprite_.Get();
  return sprite ? sprite->GetTexture() : nullptr;
}

void Image::SetNativeSize() {
  const Sprite* sprite = sprite_.Get();
  RectTransform* rect = GetRectTransform();
  if (!sprite || !rect) return;
  // Both anchors go to one point first. The span between them is then zero, so the size delta set
  // next is the whole size of the rectangle.
  rect->SetAnchorMax(rect->GetAnchorMin());
  rect->SetSizeDelta(sprite->GetRect().size());
}

void Image::OnPopulateMesh(UIMeshBuilder& vh) {
  // Cleared before the early return, so an almost empty fill leaves no quad from the previous
  // mesh.
  vh.Clear();
  // Only Filled is cut down; each other type gets the full rectangle with the sprite's whole
  // coordinates.
  const bool filled = type_ == Type::Filled;
  if (filled && fillAmount_ < 0.001f) return;
  const Rect r = GetPixelAdjustedRect();
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  Vector4 uv = OuterUv(sprite_.Get());
  // At exactly 1 the quad is already right. Fill changes the local edges and coordinates in place,
  // so it has to run before the quad is added. With Horizontal, origin 1 and amount 0.25, a quad
  // from x 0 to 200 is drawn from 150 to 200.
  if (filled && fillAmount_ < 1.0f) {
    if (fillMethod_ == FillMethod::Vertical)
      Fill(y0, y1, uv.y, uv.w, fillAmount_, fillOrigin_ == 1);
    else
      Fill(x0, x1, uv.x, uv.z, fillAmount_, fillOrigin_ == 1);
  }
  const Color32& color = GetColor32();
  vh.AddSimpleQuad(x0, y0, x1, y1, uv, color);
}

std::string Image::Describe() const {
  std::ostringstream out;
  out << "Image" << DescribeColor();
  const Sprite* sprite = sprite_.Get();
  out << " sprite=" << (sprite ? sprite->GetName() : std::string("none")) << " type=" << ImageTypeName(type_);
  // The fill settings are kept under the other types too but have no effect there, so they are
  // printed for Filled only.
  if (type_ == Type::Filled)
    out << " fill=" << ui_format::Number(fillAmount_) << (fillMethod_ == FillMethod::Vertical ? " vertical" : " horizontal")
        << " origin=" << fillOrigin_;
  return out.str();
}

void RegisterImage() {
  // Properties are bound to the setters, so writes through them clamp and mark as direct calls do.
  // The enum names are listed by hand: a new Type needs an entry here and a case in ImageTypeName.
  ClassBuilder<Image>("Image")
      .Base<MaskableGraphic>()
      .Property("sprite", &Image::GetSprite, &Image::SetSprite)
      .Property("type", &Image::GetType, &Image::SetType)
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
      .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize)
      .Enum<Image::Type>("Type", {{"Simple", Image::Type::Simple},
                                  {"Sliced", Image::Type::Sliced},
                                  {"Tiled", Image::Type::Tiled},
                                  {"Filled", Image::Type::Filled}})
      .Enum<Image::FillMethod>("FillMethod",
                               {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}});
}

}  // namespace engine
