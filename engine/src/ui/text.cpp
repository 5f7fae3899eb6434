// engine::Text: the cached generator's glyph quads mapped into the rectangle's units.

#include "engine/ui/text.h"

#include <array>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/ui/font_atlas_texture.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_format.h"

namespace engine {

namespace {

// The generator closes its vertex list with one quad that is never drawn.
constexpr int kClosingVertices = 4;

}  // namespace

// Assigning an equal value returns early and costs no rebuild. Alignment passes false for
// sizeChanges, because moving the text inside its box leaves the preferred width and height as
// they were.
template <class T>
void Text::Change(T& slot, const T& value, bool sizeChanges) {
  if (slot == value) return;
  slot = value;
  SetVerticesDirty();
  if (sizeChanges) LayoutRebuilder::MarkLayoutDirty(*this);
}

void Text::SetText(const std::string& value) { Change(text_, value); }

// Does not go through Change: the font is compared by identity, and everything is marked dirty
// rather than just the vertices, since GetMainTexture also depends on the font.
void Text::SetFont(Font* font) {
  if (font_.Get() == font) return;
  font_ = Ref<Font>(font);
  SetAllDirty();
  LayoutRebuilder::MarkLayoutDirty(*this);
}

void Text::SetFontSize(int size) { Change(fontSize_, size); }
void Text::SetFontStyle(FontStyle style) { Change(fontStyle_, style); }
void Text::SetLineSpacing(float spacing) { Change(lineSpacing_, spacing); }
void Text::SetSupportRichText(bool value) { Change(supportRichText_, value); }
void Text::SetAlignment(TextAnchor anchor) { Change(alignment_, anchor, false); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { Change(horizontalOverflow_, mode); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { Change(verticalOverflow_, mode); }

// The result is always finite and above zero, falling back to 1 without a canvas or with an
// unusable scale. OnPopulateMesh and the preferred sizes divide by it without a further check.
float Text::PixelsPerUnit() const {
  const Canvas* canvas = GetCanvas();
  const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

// Extents go in as rectangle units together with the scale; the generator does the conversion to
// pixels. Without a rectangle the pivot falls back to the centre.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
  TextGenerationSettings settings;
  settings.font = font_;
  settings.color = GetColor();
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = supportRichText_;
  settings.scaleFactor = PixelsPerUnit();
  settings.fontStyle = fontStyle_;
  settings.textAnchor = alignment_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.generationExtents = extents;
  const RectTransform* rect = GetRectTransform();
  settings.pivot = rect ? rect->GetPivot() : Vector2{0.5f, 0.5f};
  return settings;
}

Texture2D* Text::GetMainTexture() const { return FontAtlasTexture(font_.Get()); }

// The old mesh is cleared before the early return, so a text that lost its font or rectangle draws
// nothing instead of keeping its last glyphs.
void Text::OnPopulateMesh(UIMeshBuilder& vh) {
  vh.Clear();
  const RectTransform* rect = GetRectTransform();
  Font* font = font_.Get();
  if (!rect || !font) return;
  const Rect box = rect->GetRect();
  generator_->Populate(GetText(), GetGenerationSettings(box.size()));
  // Read after Populate, which may itself change the atlas. A revision taken before it would look
  // outdated in LateUpdate and cause a needless rebuild.
  builtAtlasRevision_ = font->AtlasRevision();
  built_ = true;
  // Glyphs drawn just now must reach the atlas's texture, which the draw record already holds.
  FontAtlasTexture(font);

  // The point of the box that the alignment refers to: pivot (0, 1) gives its left edge and top.
  // Only this point is pixel-adjusted, and the difference is added to every vertex, so glyphs keep
  // their distances. If x = 10.3 is adjusted to 10, the whole text moves by -0.3.
  const Vector2 pivot = TextAnchorPivot(alignment_);
  const Vector2 anchor{box.xMin() + box.width * pivot.x, box.yMin() + box.height * pivot.y};
  const Vector2 adjusted = PixelAdjustPoint(anchor);
  const Vector2 offset{adjusted.x - anchor.x, adjusted.y - anchor.y};
  // Generator positions are in pixels: at 2 pixels per unit, a vertex at x = 30 lands at 15 units
  // before the offset is added.
  const float unitsPerPixel = 1.0f / PixelsPerUnit();

  const auto& vertices = generator_->Vertices();
  // Five characters make 24 vertices, of which 20 are drawn. With an empty vertex list this is -4
  // and the loop below does not run.
  const int drawn = generator_->VertexCount() - kClosingVertices;
  std::array<UIVertex, 4> quad;
  for (int i = 0; i + 3 < drawn; i += 4) {
    for (int corner = 0; corner < 4; ++corner) {
      const TextVertex& source = vertices[static_cast<std::size_t>(i + corner)];
      UIVertex& target = quad[static_cast<std::size_t>(corner)];
      target.position = {source.position.x * unitsPerPixel + offset.x,
                         source.position.y * unitsPerPixel + offset.y, 0.0f};
      target.color = source.color;
      target.uv0 = source.uv;
    }
    vh.AddUIVertexQuad(quad);
  }
}

// Zero extents do no harm here: the generator measures width with wrapping off, so lines end only
// at "\n". The result is in pixels and is divided back into units.
float Text::GetPreferredWidth() const {
  if (!font_) return 0.0f;
  return generator_->GetPreferredWidth(GetText(), GetGenerationSettings({0.0f, 0.0f})) / PixelsPerUnit();
}

// Height depends on where lines wrap, so the rectangle's current width is passed and the answer
// changes with it. The zero height is not a limit, since measuring counts all lines, including
// those that would not fit.
float Text::GetPreferredHeight() const {
  const RectTransform* rect = GetRectTransform();
  if (!font_ || !rect) return 0.0f;
  const Vector2 extents{rect->GetRect().width, 0.0f};
  return generator_->GetPreferredHeight(GetText(), GetGenerationSettings(extents)) / PixelsPerUnit();
}

void Text::OnEnable() {
  MaskableGraphic::OnEnable();
  LayoutRebuilder::MarkLayoutDirty(*this);
}

// No longer active, so marked without the activity test: the layout must drop this text's answers.
void Text::OnDisable() {
  MaskableGraphic::OnDisable();
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// Before the UI stage, so a grown or cleared atlas (stale UVs) is rebuilt in this frame's pass. The
// base is not called: reaching it takes a component off the LateUpdate list.
void Text::LateUpdate() {
  const Font* font = font_.Get();
  // Until the first mesh is built there is no revision to compare with. Marking the vertices dirty
  // is enough: the generator keys its cache on the revision as well, so the next Populate lays the
  // text out again with fresh UVs.
  if (built_ && font && font->AtlasRevision() != builtAtlasRevision_) SetVerticesDirty();
}

std::string Text::Describe() const {
  const Font* font = font_.Get();
  return "Text" + DescribeColor() + " font=" + (font ? font->GetName() : std::string("none")) +
         " size=" + std::to_string(fontSize_) + " text=\"" + GetText() + "\"";
}

void RegisterText() {
  // Makes a repeated call harmless: once the class is known, nothing is registered twice.
  if (ClassOfOrNull<Text>()) return;
  ClassBuilder<Text>("Text")
      .Base<MaskableGraphic>()
      .Property("text", [](const Text& t) { return t.GetText(); },
                [](Text& t, const std::string& value) { t.SetText(value); })
      .Property("font", &Text::GetFont, &Text::SetFont)
      .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
      .Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle)
      .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing)
      .Property("supportRichText", &Text::GetSupportRichText, &Text::SetSupportRichText)
      .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
      .Property("horizontalOverflow", &Text::GetHorizontalOverflow, &Text::SetHorizontalOverflow)
      .Property("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow)
      .Property("pixelsPerUnit", &Text::PixelsPerUnit)
      .Property("preferredWidth", [](const Text& t) { return t.GetPreferredWidth(); })
      .Property("preferredHeight", [](const Text& t) { return t.GetPreferredHeight(); })
      .Property("cachedTextGenerator", [](const Text& t) { return t.SharedTextGenerator(); })
      .Method("GetGenerationSettings",
              [](const Text& t, const Vector2& extents) { return t.GetGenerationSettings(extents); });
}

}  // namespace engine
