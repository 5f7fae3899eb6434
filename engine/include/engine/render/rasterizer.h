#pragma once
// engine::Rasterizer: a small deterministic software rasteriser for pictures of a recorded frame.
//
// Contract
// - The image is width x height RGBA bytes; screen pixels have their origin at the bottom left, as
//   cameras and the UI count them; Pixels() holds rows top first, ready for a PNG.
// - A triangle is given in screen pixels (x, y) with a clip w (1 for flat screen geometry; a camera's
//   clip w otherwise, so that colour and texture coordinates are interpolated perspective-correctly).
//   A triangle with a vertex at or behind w <= 0 is skipped: frames we picture never cross the camera.
// - Coverage: a pixel is drawn when its centre (x + 0.5, y + 0.5) lies inside the triangle; centres on
//   an edge follow the top-left rule, so two triangles sharing an edge (a quad) cover each pixel once
//   and blending never doubles along the diagonal. Everything is clipped to the image.
// - Colour: texel (nearest: the texel whose cell holds the coordinate, clamped to the edge; no
//   texture: white) times the vertex colour; then the one blend that stands in for every shader:
//   out = src * srcAlpha + dst * (1 - srcAlpha), alpha likewise (a + dstAlpha * (1 - a)).
//   Channels are rounded to the nearest byte.
// - A texture may be RGBA (Texture2D) or 8-bit alpha (a font atlas's coverage: white with that alpha).
//
// Thread: any; one rasteriser per thread.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

struct RasterVertex {
  float x = 0;  // screen pixels, origin bottom left
  float y = 0;
  float w = 1;  // clip w; 1 for screen-space geometry
  Color color{1, 1, 1, 1};
  Vector2 uv;
};

// A read-only view of texels, bottom row first in addressing (v = 0 at the bottom).
struct RasterTexture {
  enum class Format { Rgba, Alpha };
  int width = 0;
  int height = 0;
  Format format = Format::Rgba;
  const std::uint8_t* rows = nullptr;  // rows top first, width * (4 or 1) bytes each

  static RasterTexture Of(const Texture2D& texture);
  static RasterTexture OfAlpha(int width, int height, const std::uint8_t* coverage);
  bool Empty() const { return width <= 0 || height <= 0 || !rows; }
  // Nearest sample at (u, v), clamped to the edge texels.
  Color Sample(const Vector2& uv) const;
};

class Rasterizer {
 public:
  // Sides are clamped to [0, 16384]; the image starts as `clear`.
  Rasterizer(int width, int height, Color32 clear = Color32(0, 0, 0, 255));

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Rows top first, 4 bytes a pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t> TakePixels() { return std::move(pixels_); }
  // The pixel at (x, y), y from the bottom row; transparent black outside the image.
  Color32 GetPixel(int x, int y) const;

  // One triangle, any winding. An empty texture draws as white.
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                    const RasterTexture& texture = {});

 private:
  void Blend(int x, int y, const Color& source);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
