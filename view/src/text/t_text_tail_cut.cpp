// TText's two tail cuts: "..." after the glyphs that fit one line, and "..." in place of the last
// glyph of a vertically truncated wrapped text that still leaves room for it.

#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_settings.h"
#include "view/text/t_text.h"
#include "view/ui/t_effect_utils.h"
#include "utf16.h"

namespace Vantor::View {

namespace {

constexpr int kGlyphVertices = 6;
constexpr int kClosingVertices = 4;

}  // namespace

// Lays the dots out with the text's own generation settings, replacing whatever the cached
// generator held. DotVertices reads that same generator, so it has to run after this and before
// anything else populates it. A true result also tells the callers that the RectTransform exists.
bool TText::LayOutDots() {
  const engine::RectTransform* rect = GetRectTransform();
  if (!rect) return false;
  CachedTextGenerator().Populate("...", GetGenerationSettings(rect->GetRect().size()));
  return true;
}

void TText::DotVertices(std::vector<engine::UIVertex>& out) {
  out.clear();
  const auto& source = CachedTextGenerator().Vertices();
  // The last four vertices are not drawn and are left out: 16 in the generator give 12 here, one
  // quad per dot. Fewer than four give none, instead of wrapping the unsigned subtraction.
  const std::size_t drawn = source.size() >= kClosingVertices ? source.size() - kClosingVertices : 0;
  for (std::size_t i = 0; i < drawn; ++i) {
    engine::UIVertex v = engine::kSimpleVertex;
    v.position = source[i].position;
    v.color = source[i].color;
    v.uv0 = source[i].uv;
    out.push_back(v);
  }
}

void TText::AddDotQuads(engine::UIMeshBuilder& vh, const std::vector<engine::UIVertex>& dots,
                        const engine::Vector3& offset) {
  // Takes whole quads only; one to three leftover vertices are ignored. Each corner is moved in a
  // copy, so the caller's dots stay where they were laid out.
  for (std::size_t q = 0; q + 3 < dots.size(); q += 4) {
    for (std::size_t corner = 0; corner < 4; ++corner) {
      engine::UIVertex v = dots[q + corner];
      v.position = {v.position.x + offset.x, v.position.y + offset.y, v.position.z + offset.z};
      m_TempVerts[corner] = v;
    }
    vh.AddUIVertexQuad(m_TempVerts);
  }
}

void TText::OnTailCutPopulateMesh(engine::UIMeshBuilder& vh) {
  if (!GetFont() || !LayOutDots()) return;
  const engine::RectTransform* rect = GetRectTransform();
  const engine::Rect box = rect->GetRect();

  // The dots in the text's units, mapped as the engine maps the text's own glyphs.
  DotVertices(dots_);
  // The alignment's pivot picks a point of the box, and the difference between that point and its
  // pixel-adjusted place is added to every dot, so the dots sit on the same pixel grid as the
  // glyphs.
  const engine::Vector2 pivot = engine::TextAnchorPivot(GetAlignment());
  const engine::Vector2 anchor{box.xMin() + box.width * pivot.x, box.yMin() + box.height * pivot.y};
  const engine::Vector2 adjusted = PixelAdjustPoint(anchor);
  const float unitsPerPixel = 1.0f / PixelsPerUnit();
  for (engine::UIVertex& v : dots_)
    v.position = {v.position.x * unitsPerPixel + adjusted.x - anchor.x, v.position.y * unitsPerPixel + adjusted.y - anchor.y,
                  v.position.z};
  const engine::Rect dotRect = TEffectUtils::GetRect(dots_);

  vh.GetUIVertexStream(stream_);
  // How far the line must move right for its first vertex to reach the box's left edge. The loop
  // applies it only when positive, so a line that starts inside the box is not moved.
  const float shift = stream_.empty() ? 0.0f : box.xMin() - stream_[0].position.x;
  // The box's right edge in local x, less the dots' width: width 200, pivot 0.5 and dots 15 wide
  // give 85.
  const float limit = box.width * (1.0f - rect->GetPivot().x) - dotRect.width;
  const bool overflows = GetPreferredWidth() > box.width;
  const std::size_t glyphs = stream_.size() / kGlyphVertices;
  float cutX = 0.0f;
  bool removed = false;
  for (std::size_t g = 0; g < glyphs; ++g) {
    engine::UIVertex* glyph = &stream_[g * kGlyphVertices];
    if (shift > 0.0f)
      for (int k = 0; k < kGlyphVertices; ++k) glyph[k].position.x += shift;
    if (glyph[2].position.x <= limit) continue;
    // The dots start at the left edge of the first glyph that crosses the limit, taken after the
    // shift. Only x is offset, since the dots already have their height on the line.
    cutX = glyph[0].position.x - dotRect.xMin();
    // Text that fits the box keeps the glyphs beyond the limit, because no room for dots is
    // needed.
    if (overflows) {
      stream_.resize(g * kGlyphVertices);
      removed = true;
      break;
    }
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
  if (removed) AddDotQuads(vh, dots_, {cutX, 0.0f, 0.0f});
}

void TText::OnWrapTailCutPopulateMesh(engine::UIMeshBuilder& vh) {
  vh.GetUIVertexStream(stream_);
  vh.Clear();
  // Characters that draw nothing (tags) still count in the length, so such a text is always cut.
  if (stream_.size() >= text_detail::Utf16Length(GetText()) * kGlyphVertices || !LayOutDots()) {
    vh.AddUIVertexTriangleStream(stream_);
    return;
  }
  DotVertices(dots_);  // left in the generator's units, as the cut measures them
  const float dotWidth = TEffectUtils::GetRect(dots_).width;
  const float width = GetRectTransform()->GetRect().width;
  const std::size_t glyphs = stream_.size() / kGlyphVertices;
  // The builder was cleared above, so a text with no glyphs ends as an empty mesh.
  if (glyphs == 0) return;
  std::size_t cut = 0;
  // Searches from the end for the last glyph whose corner leaves room for the dots. If none does,
  // cut stays 0 and the dots replace the whole text.
  for (std::size_t g = glyphs; g-- > 0;) {
    if (stream_[g * kGlyphVertices + 4].position.x + dotWidth < width) {
      cut = g;
      break;
    }
  }
  // Read before the resize drops this glyph. Stream vertex 4 is matched with corner 3 of the first
  // dot quad, which puts the dots on the removed glyph's line.
  const engine::Vector3 corner = stream_[cut * kGlyphVertices + 4].position;
  stream_.resize(cut * kGlyphVertices);
  vh.AddUIVertexTriangleStream(stream_);
  if (dots_.size() < 4) return;
  const engine::Vector3& dotCorner = dots_[3].position;
  AddDotQuads(vh, dots_, {corner.x - dotCorner.x, corner.y - dotCorner.y, corner.z - dotCorner.z});
}

}  // namespace Vantor::View
