// Edge functions over pixel centres, one bounding box per triangle clipped to the image. Attributes go
// through 1/w so that a camera's perspective bends them as it bends the triangle.

#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr int kMaxSide = 16384;

// Twice the signed area of the triangle a, b, p: positive when p lies left of the way from a to b,
// zero on the line. For a (0, 0), b (4, 0) and p (0, 4) it is 4 * 4 - 0 = 16.
float Edge(const RasterVertex& a, const RasterVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With the triangle counter-clockwise (y up), the interior lies left of each edge: a left edge runs
// down, a top edge runs exactly leftwards.
bool IsTopLeft(const RasterVertex& a, const RasterVertex& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

// A centre exactly on an edge between two adjoining triangles belongs to just one of them, because
// the edge runs the opposite way in the other. Without this, translucent neighbours would blend
// twice along the seam.
bool Covers(float edge, bool topLeft) { return edge > 0 || (edge == 0 && topLeft); }

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The pixel range [first, last] whose centres can fall in [low, high], clipped to [0, side).
void PixelSpan(float low, float high, int side, int& first, int& last) {
  // Clamped before the cast, since a float too large for an int has no defined conversion. With
  // side 10, 2.3 to 5.6 gives [2, 6], and 20 to 25 gives first 10 and last 9, an empty range.
  first = static_cast<int>(std::floor(std::clamp(low, -1.0f, static_cast<float>(side))));
  last = static_cast<int>(std::ceil(std::clamp(high, -1.0f, static_cast<float>(side))));
  first = std::max(first, 0);
  last = std::min(last, side - 1);
}

}  // namespace

// The view borrows the texture's pixels, so they must outlive it. Too few bytes for the size give
// a default view without that pointer.
RasterTexture RasterTexture::Of(const Texture2D& texture) {
  const auto& pixels = texture.Pixels();
  if (pixels.size() < static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4)
    return {};
  return {texture.Width(), texture.Height(), Format::Rgba, pixels.data()};
}

// coverage must hold width * height bytes, one per pixel with the top row first, and outlive the
// view.
RasterTexture RasterTexture::OfAlpha(int width, int height, const std::uint8_t* coverage) {
  return {width, height, Format::Alpha, coverage};
}

Color RasterTexture::Sample(const Vector2& uv) const {
  if (Empty()) return Color(1, 1, 1, 1);
  // NaN and far-off coordinates land on the edge texels.
  const float u = std::isnan(uv.x) ? 0.0f : std::clamp(uv.x, 0.0f, 1.0f);
  const float v = std::isnan(uv.y) ? 0.0f : std::clamp(uv.y, 0.0f, 1.0f);
  // Takes the texel that contains the point. At width 4, u = 0.5 gives 2, and u = 1 gives 4, which
  // min brings back to 3.
  const int x = std::min(static_cast<int>(u * static_cast<float>(width)), width - 1);
  const int yFromBottom = std::min(static_cast<int>(v * static_cast<float>(height)), height - 1);
  // Rows are stored top first while v grows upwards: at height 4, v = 0 reads row 3.
  const std::size_t row = static_cast<std::size_t>(height - 1 - yFromBottom);
  if (format == Format::Alpha) {
    const std::uint8_t alpha = rows[row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    // White lets the vertex colour through unchanged; the coverage only scales its alpha.
    return Color(1, 1, 1, alpha / 255.0f);
  }
  const std::uint8_t* p = rows + (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

// Both sides are limited to [0, 16384] before the buffer is sized, which caps it at 1 GiB.
Rasterizer::Rasterizer(int width, int height, Color32 clear)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = clear.r;
    pixels_[i + 1] = clear.g;
    pixels_[i + 2] = clear.b;
    pixels_[i + 3] = clear.a;
  }
}

Color32 Rasterizer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  const std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

// Lays the source over the stored pixel by its alpha: red 1 at alpha 0.5 over red 0 gives 127.5,
// stored as 128. x and y must lie in the image, which DrawTriangle ensures through PixelSpan.
void Rasterizer::Blend(int x, int y, const Color& source) {
  std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  const float a = std::clamp(source.a, 0.0f, 1.0f);
  const float keep = 1.0f - a;
  p[0] = ToByte(source.r * a + p[0] / 255.0f * keep);
  p[1] = ToByte(source.g * a + p[1] / 255.0f * keep);
  p[2] = ToByte(source.b * a + p[2] / 255.0f * keep);
  p[3] = ToByte(a + p[3] / 255.0f * keep);
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b0, const RasterVertex& c0,
                              const RasterTexture& texture) {
  // One corner with a w of 0 or less drops the whole triangle, as nothing is clipped against the
  // camera here; the negated test catches NaN too.
  for (const RasterVertex* v : {&a, &b0, &c0})
    if (!(v->w > 0) || !std::isfinite(v->x) || !std::isfinite(v->y)) return;
  // Counter-clockwise from here on, so the inside is where every edge function is positive.
  const bool clockwise = Edge(a, b0, c0.x, c0.y) < 0;
  const RasterVertex& b = clockwise ? c0 : b0;
  const RasterVertex& c = clockwise ? b0 : c0;
  const float area = Edge(a, b, c.x, c.y);
  // Refuses triangles without area, and NaN, before the weights divide by it.
  if (!(area > 0)) return;

  int minX, maxX, minY, maxY;
  PixelSpan(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), width_, minX, maxX);
  PixelSpan(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), height_, minY, maxY);
  const bool topLeftA = IsTopLeft(b, c);  // the edge facing a
  const bool topLeftB = IsTopLeft(c, a);
  const bool topLeftC = IsTopLeft(a, b);
  const float invWa = 1.0f / a.w, invWb = 1.0f / b.w, invWc = 1.0f / c.w;

  for (int y = minY; y <= maxY; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = minX; x <= maxX; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float ea = Edge(b, c, px, py);
      const float eb = Edge(c, a, px, py);
      const float ec = Edge(a, b, px, py);
      if (!Covers(ea, topLeftA) || !Covers(eb, topLeftB) || !Covers(ec, topLeftC)) continue;
      // Perspective-correct weights.
      const float wa = ea / area * invWa, wb = eb / area * invWb, wc = ec / area * invWc;
      const float sum = wa + wb + wc;
      const float ka = wa / sum, kb = wb / sum, kc = wc / sum;
      const Vector2 uv{a.uv.x * ka + b.uv.x * kb + c.uv.x * kc, a.uv.y * ka + b.uv.y * kb + c.uv.y * kc};
      const Color tint{a.color.r * ka + b.color.r * kb + c.color.r * kc, a.color.g * ka + b.color.g * kb + c.color.g * kc,
                       a.color.b * ka + b.color.b * kb + c.color.b * kc, a.color.a * ka + b.color.a * kb + c.color.a * kc};
      const Color texel = texture.Sample(uv);
      Blend(x, y, Color(texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a));
    }
  }
}

}  // namespace engine
