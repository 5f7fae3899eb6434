// Rays against planes and boxes (hits, misses, parallel rays, origins inside), and rectangles.

#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/format.h"
#include "engine/math/plane.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

// Checks the ray, plane, box and rectangle queries against hand-computed distances and edges. Rays
// normalise their direction, so the distances that plane and box queries report are in world units
// whatever length the caller passed. The shapes differ in how they treat their borders: boxes
// include all faces, rectangles include only their minimum edges, and a point on a plane is not on
// its positive side.
TEST(Ray, NormalisesItsDirection) {
  const Ray ray({1, 1, 1}, {0, 0, 5});
  EXPECT_EQ(ray.direction, Vector3::forward);
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 1, 3));
}

// A hit needs a strictly positive distance. The distance is written on misses as well: negative
// when the plane lies behind the ray, 0 when the ray is parallel or starts on the plane. In the
// slanted case the ray falls 3 units at 45 degrees, so it travels 3 * sqrt(2) = sqrt(18).
TEST(PlaneRaycast, HitsMissesAndParallelRays) {
  struct Case {
    const char* name;
    Ray ray;
    bool hit;
    float enter;
  };
  const Plane ground(Vector3::up, Vector3(0, 2, 0));  // y = 2
  const Case cases[] = {
      {"straight down from above", Ray({0, 10, 0}, {0, -1, 0}), true, 8},
      {"slanted", Ray({0, 5, 0}, {3, -3, 0}), true, std::sqrt(18.0f)},
      {"from below going up", Ray({1, 0, 1}, {0, 1, 0}), true, 2},
      {"pointing away (crossing behind)", Ray({0, 10, 0}, {0, 1, 0}), false, -8},
      {"parallel above", Ray({0, 5, 0}, {1, 0, 0}), false, 0},
      {"parallel in the plane", Ray({0, 2, 0}, {0, 0, 1}), false, 0},
      {"origin on the plane", Ray({0, 2, 0}, {0, -1, 0}), false, 0},
      {"zero direction", Ray({0, 5, 0}, {0, 0, 0}), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A value no case expects, so a Raycast that left it unwritten would fail even on a miss.
    float enter = 123;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
    if (c.hit) {
      EXPECT_NEAR(c.ray.GetPoint(enter).y, 2.0f, 1e-4f);
    }
  }
}

TEST(Plane, SignedDistanceSideAndClosestPoint) {
  const Plane p(Vector3(0, 0, 2), Vector3(0, 0, 5));  // z = 5, normal +z (normalised)
  EXPECT_EQ(p.normal, Vector3::forward);
  // The plane satisfies dot(normal, point) + distance = 0, hence -5 for z = 5, and a point at z =
  // 8 is 8 - 5 = 3 away.
  EXPECT_FLOAT_EQ(p.distance, -5.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({1, 1, 8}), 3.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({1, 1, 1}), -4.0f);
  EXPECT_TRUE(p.GetSide({0, 0, 6}));
  EXPECT_FALSE(p.GetSide({0, 0, 4}));
  EXPECT_FALSE(p.GetSide({0, 0, 5}));  // on the plane is not the positive side
  EXPECT_TRUE(p.SameSide({0, 0, 9}, {3, 3, 7}));
  EXPECT_EQ(p.ClosestPointOnPlane({3, 4, 9}), Vector3(3, 4, 5));
  EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({1, 1, 8}), -3.0f);
}

TEST(Plane, ThroughThreePoints) {
  const Plane p(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
  EXPECT_EQ(p.normal, Vector3::up);  // (b - a) x (c - a) = forward x right = up
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 3, 5}), 2.0f);
  // Three points on one line have a zero cross product and so define no normal. A ray against such
  // a plane has to miss.
  const Plane degenerate(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
  float enter = 0;
  EXPECT_FALSE(degenerate.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
}

// The diagonal ray covers 2 units on each axis from -3 to -1, so it travels sqrt(12). The ray
// beside the corner has sunk only about 0.0006 by the time it leaves the box's x range, so its y
// stays above 1. A zero direction misses even from inside, whereas a real ray starting inside hits
// at distance 0.
TEST(BoundsIntersectRay, HitsMissesParallelAndInside) {
  struct Case {
    const char* name;
    Ray ray;
    bool hit;
    float distance;  // checked on hits
  };
  const Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));  // [-1, 1]^3
  const Case cases[] = {
      {"head on", Ray({0, 0, -5}, {0, 0, 1}), true, 4},
      {"diagonal into a corner region", Ray({-3, -3, -3}, {1, 1, 1}), true, std::sqrt(12.0f)},
      {"clean miss", Ray({5, 5, -5}, {0, 0, 1}), false, 0},
      {"pointing away", Ray({0, 0, -5}, {0, 0, -1}), false, 0},
      {"parallel inside the slab", Ray({0.5f, -5, 0.5f}, {0, 1, 0}), true, 4},
      {"parallel outside the slab", Ray({1.5f, -5, 0}, {0, 1, 0}), false, 0},
      {"parallel along a face", Ray({1, -5, 0}, {0, 1, 0}), true, 4},
      {"origin inside", Ray({0.2f, 0.1f, 0}, {1, 0, 0}), true, 0},
      {"grazing an edge", Ray({-5, 1, 1}, {1, 0, 0}), true, 4},
      {"passes beside the corner", Ray({-5, 1.01f, 0}, {1, -0.0001f, 0}), false, 0},
      {"zero direction inside", Ray({0, 0, 0}, {0, 0, 0}), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unlike the plane query, the box query must leave this value alone on a miss.
    float distance = -1;
    EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit);
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    } else {
      EXPECT_EQ(distance, -1.0f);  // untouched on a miss
    }
    // The overload without a distance has to give the same answer.
    EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
  }
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
  // The second argument is the full size, not the half size: centre 1 and size 2 span 0 to 2 on x.
  const Bounds box(Vector3(1, 1, 1), Vector3(2, 4, 6));
  EXPECT_EQ(box.min(), Vector3(0, -1, -2));
  EXPECT_EQ(box.max(), Vector3(2, 3, 4));
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  EXPECT_TRUE(box.Contains({2, 3, 4}));
  EXPECT_FALSE(box.Contains({2.001f, 0, 0}));
  EXPECT_TRUE(box.Intersects(Bounds({3, 1, 1}, {2, 2, 2})));   // touching at x = 2
  EXPECT_FALSE(box.Intersects(Bounds({3.5f, 1, 1}, {2, 2, 2})));
  EXPECT_TRUE(box.Intersects(Bounds({1, 1, 1}, {0.1f, 0.1f, 0.1f})));  // inside
  // Each axis is clamped on its own: 10 to 2, 1 unchanged, -10 to -2.
  EXPECT_EQ(box.ClosestPoint({10, 1, -10}), Vector3(2, 1, -2));
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
  // A zero-sized box still contains its centre, so the origin stays part of the result as points
  // are added.
  Bounds box(Vector3::zero, Vector3::zero);
  box.Encapsulate(Vector3(2, -1, 0));
  box.Encapsulate(Vector3(-2, 3, 1));
  EXPECT_EQ(box.min(), Vector3(-2, -1, 0));
  EXPECT_EQ(box.max(), Vector3(2, 3, 1));
  // Spans 9..11 on x and -1..1 on y and z, so it also lowers the minimum z to -1.
  box.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(box.max(), Vector3(11, 3, 1));
  // The amount is added to the whole size, not to each side: 13 x 4 x 2 becomes 15 x 6 x 4.
  box.Expand(2);
  EXPECT_EQ(box.size(), Vector3(15, 6, 4));
  box.SetMinMax({0, 0, 0}, {4, 4, 4});
  EXPECT_EQ(box.center, Vector3(2, 2, 2));
  EXPECT_EQ(box.extents, Vector3(2, 2, 2));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
  // Position then size, so it spans 10..40 on x and 20..60 on y.
  const Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));
  EXPECT_TRUE(r.Contains(Vector2(39.9f, 59.9f)));
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));
  EXPECT_FALSE(r.Contains(Vector2(15, 60)));
  // The z component plays no part.
  EXPECT_TRUE(r.Contains(Vector3(15, 25, 99)));
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Rect, InvertedRectanglesOnlyWithAllowInverse) {
  const Rect inverted(10, 10, -5, -5);  // covers [5, 10) x [5, 10) when inverse is allowed
  EXPECT_FALSE(inverted.Contains(Vector2(7, 7)));
  EXPECT_TRUE(inverted.Contains(Vector2(7, 7), true));
  EXPECT_FALSE(inverted.Overlaps(Rect(6, 6, 1, 1)));
  EXPECT_TRUE(inverted.Overlaps(Rect(6, 6, 1, 1), true));
}

// Setting one edge moves only that edge and changes the size, whereas setting the centre keeps the
// size.
TEST(Rect, OverlapsNeedsSharedInteriorAndEdgeSettersKeepTheOppositeEdge) {
  const Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edges only
  Rect b = a;
  // xMax stays at 10, so the width shrinks from 10 to 6.
  b.SetXMin(4);
  EXPECT_EQ(b, Rect(4, 0, 6, 10));
  b.SetYMax(20);
  EXPECT_EQ(b.yMax(), 20.0f);
  // The rectangle is now 6 x 20, so centring it on the origin puts its corner at (-3, -10).
  b.SetCenter({0, 0});
  EXPECT_EQ(b, Rect(-3, -10, 6, 20));
}

}  // namespace
}  // namespace engine
