// The software rasteriser: which pixels a triangle covers, how it blends, clipping and texture
// sampling, checked against pixels computed by hand.

#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Color32;
using engine::Rasterizer;
using engine::RasterTexture;
using engine::RasterVertex;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};

RasterVertex At(float x, float y, Color color = Color(1, 0, 0, 1), engine::Vector2 uv = {}) {
  RasterVertex v;
  v.x = x;
  v.y = y;
  v.color = color;
  v.uv = uv;
  return v;
}

// A quad as two triangles sharing the diagonal, as UI meshes are built.
void Quad(Rasterizer& raster, float x0, float y0, float x1, float y1, Color color = Color(1, 0, 0, 1),
          const RasterTexture& texture = {}) {
  const RasterVertex bl = At(x0, y0, color, {0, 0}), tl = At(x0, y1, color, {0, 1});
  const RasterVertex tr = At(x1, y1, color, {1, 1}), br = At(x1, y0, color, {1, 0});
  raster.DrawTriangle(bl, tl, tr, texture);
  raster.DrawTriangle(tr, br, bl, texture);
}

// The image as rows of '#' (exactly `on`) and '.' (anything else), top row first.
std::string Mask(const Rasterizer& raster, Color32 on) {
  std::string out;
  for (int y = raster.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < raster.Width(); ++x) out += raster.GetPixel(x, y) == on ? '#' : '.';
    out += '\n';
  }
  return out;
}

struct CoverageCase {
  const char* name;
  float x0, y0, x1, y1;
  const char* mask;
};

class QuadCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(QuadCoverage, CoversThePixelsWhoseCentresLieInsideOnceEach) {
  const CoverageCase& c = GetParam();
  Rasterizer raster(6, 4, kBlack);
  Quad(raster, c.x0, c.y0, c.x1, c.y1);
  EXPECT_EQ(Mask(raster, kRed), c.mask);
}

INSTANTIATE_TEST_SUITE_P(
    Rasterizer, QuadCoverage,
    ::testing::Values(
        CoverageCase{"WholePixels", 1, 1, 4, 3, "......\n.###..\n.###..\n......\n"},
        // Centres on the left and top edges are in, on the right and bottom edges out.
        CoverageCase{"EdgesThroughCentres", 0.5f, 0.5f, 2.5f, 2.5f, "......\n##....\n##....\n......\n"},
        CoverageCase{"MissingEveryCentre", 2.6f, 1.1f, 2.9f, 1.9f, "......\n......\n......\n......\n"},
        // Clipped to the image on every side.
        CoverageCase{"FarOutside", -1e6f, -1e6f, 1e6f, 1e6f, "######\n######\n######\n######\n"},
        CoverageCase{"HalfOffTheRight", 4, 2, 9, 9, "....##\n....##\n......\n......\n"},
        CoverageCase{"EntirelyOutside", 7, 5, 9, 9, "......\n......\n......\n......\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Rasterizer, AHalfTransparentQuadBlendsEachPixelOnceAlongItsDiagonal) {
  Rasterizer raster(5, 5, Color32(0, 0, 255, 255));
  // Not a square, so the diagonal crosses pixel centres at odd places.
  Quad(raster, 0, 0, 5, 3, Color(1, 0, 0, 0.5f));
  // 0.5 * 255 rounds to 128; blue keeps half of 255.
  EXPECT_EQ(Mask(raster, Color32(128, 0, 128, 255)), ".....\n.....\n#####\n#####\n#####\n");
}

TEST(Rasterizer, BlendingIsSourceOverTheDestinationAlphaIncluded) {
  Rasterizer raster(1, 1, Color32(0, 0, 0, 0));
  Quad(raster, 0, 0, 1, 1, Color(0, 1, 0, 0.2f));
  EXPECT_EQ(raster.GetPixel(0, 0), Color32(0, 51, 0, 51));
  Quad(raster, 0, 0, 1, 1, Color(1, 1, 1, 0.5f));
  // Half white over that: g = 0.5 + 0.2 * 0.5, a likewise.
  EXPECT_EQ(raster.GetPixel(0, 0), Color32(128, 153, 128, 153));
}

TEST(Rasterizer, TrianglesOfEitherWindingDrawAndDegenerateOrBehindTheCameraOnesDoNot) {
  Rasterizer raster(4, 4, kBlack);
  raster.DrawTriangle(At(0, 0), At(4, 0), At(0, 4));  // counter-clockwise
  raster.DrawTriangle(At(4, 4), At(4, 0), At(0, 4));  // clockwise
  EXPECT_EQ(Mask(raster, kRed), "####\n####\n####\n####\n");

  Rasterizer untouched(4, 4, kBlack);
  untouched.DrawTriangle(At(0, 0), At(2, 2), At(4, 4));  // a line
  RasterVertex behind = At(4, 0);
  behind.w = -1;
  untouched.DrawTriangle(At(0, 0), behind, At(0, 4));
  untouched.DrawTriangle(At(0, 0), At(NAN, 0), At(0, 4));
  EXPECT_EQ(Mask(untouched, kBlack), "####\n####\n####\n####\n");
}

TEST(Rasterizer, TexturesAreSampledNearestWithVAtTheBottomRowAndTintedByVertexColour) {
  // 2 x 2, rows top first: red green / blue white.
  const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const RasterTexture texture{2, 2, RasterTexture::Format::Rgba, rgba.data()};
  Rasterizer raster(4, 4, kBlack);
  Quad(raster, 0, 0, 4, 4, Color(1, 1, 1, 1), texture);
  EXPECT_EQ(raster.GetPixel(0, 3), Color32(255, 0, 0, 255));
  EXPECT_EQ(raster.GetPixel(1, 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(raster.GetPixel(3, 3), Color32(0, 255, 0, 255));
  EXPECT_EQ(raster.GetPixel(0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(raster.GetPixel(2, 1), Color32(255, 255, 255, 255));

  Rasterizer tinted(4, 4, kBlack);
  Quad(tinted, 0, 0, 4, 4, Color(0.5f, 1, 1, 1), texture);
  EXPECT_EQ(tinted.GetPixel(3, 0), Color32(128, 255, 255, 255));
}

TEST(Rasterizer, AnAlphaTextureIsWhiteWithItsCoverageAsAlpha) {
  const std::vector<std::uint8_t> coverage{0, 255};  // 2 x 1
  Rasterizer raster(2, 1, kBlack);
  Quad(raster, 0, 0, 2, 1, Color(0, 1, 0, 1), RasterTexture::OfAlpha(2, 1, coverage.data()));
  EXPECT_EQ(raster.GetPixel(0, 0), kBlack);
  EXPECT_EQ(raster.GetPixel(1, 0), Color32(0, 255, 0, 255));
}

TEST(Rasterizer, SamplesOutsideTheTextureClampToItsEdge) {
  const std::vector<std::uint8_t> rgba{10, 20, 30, 255, 40, 50, 60, 255};  // 2 x 1
  const RasterTexture texture{2, 1, RasterTexture::Format::Rgba, rgba.data()};
  EXPECT_EQ(Color32(texture.Sample({-3, 5})), Color32(10, 20, 30, 255));
  EXPECT_EQ(Color32(texture.Sample({7, -1})), Color32(40, 50, 60, 255));
  EXPECT_EQ(Color32(texture.Sample({1, 1})), Color32(40, 50, 60, 255));
}

TEST(Rasterizer, PerspectiveBendsTextureCoordinatesByClipW) {
  // The right edge is three times as far: the middle of the screen shows u = 0.25, not 0.5.
  std::vector<std::uint8_t> rgba;
  for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 80), 0, 0, 255});
  const RasterTexture texture{4, 1, RasterTexture::Format::Rgba, rgba.data()};
  RasterVertex bl = At(0, 0, Color(1, 1, 1, 1), {0, 0}), tl = At(0, 1, Color(1, 1, 1, 1), {0, 1});
  RasterVertex tr = At(8, 1, Color(1, 1, 1, 1), {1, 1}), br = At(8, 0, Color(1, 1, 1, 1), {1, 0});
  tr.w = br.w = 3;
  Rasterizer raster(8, 1, kBlack);
  raster.DrawTriangle(bl, tl, tr, texture);
  raster.DrawTriangle(tr, br, bl, texture);
  // Pixel 3's centre (x = 3.5) is at t = 0.4375 of the screen: u = t / (3 - 2t) = 0.2059: texel 0.
  EXPECT_EQ(raster.GetPixel(3, 0).r, 0);
  // Pixel 4 (t = 0.5625): u = 0.3, texel 1.
  EXPECT_EQ(raster.GetPixel(4, 0).r, 80);
  EXPECT_EQ(raster.GetPixel(7, 0).r, 240);
}

}  // namespace
