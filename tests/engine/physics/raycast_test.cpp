// Ray casts against box and sphere colliders: nearest hit, layers, inactive and disabled colliders,
// shapes behind the origin, rotated and scaled boxes, and the Lua form.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "../lua_run.h"
#include "test_support/temp_world.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Ray;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

// The helpers place colliders in a world that is new for each test, so a cast meets only what its
// own test has made. The expected distances rest on a new box being 1 wide and centred on its
// object.
class RaycastTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterEngineTypes(); }

  // Size and centre keep their defaults; tests that need others set them on the returned collider.
  BoxCollider* Box(const std::string& name, Vector3 position, int layer = 0) {
    SceneObject* o = world->CreateObject(name);
    o->GetTransform()->SetPosition(position);
    o->SetLayer(layer);
    return o->AddComponent<BoxCollider>();
  }
  SphereCollider* Sphere(const std::string& name, Vector3 position, float radius) {
    SceneObject* o = world->CreateObject(name);
    o->GetTransform()->SetPosition(position);
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // A miss becomes the text "none", so a failed comparison prints a name and an empty optional is
  // not dereferenced.
  static std::string HitName(const std::optional<engine::RaycastHit>& hit) {
    return hit ? hit->GetTransform()->GetSceneObject()->GetName() : "none";
  }

  vantor_test::TempWorld world{{.prefix = "vantor-physics-test-"}};
};

// Starts 10 before the origin, so a default box at the origin is met at distance 9.5.
const Ray kAlongZ({0, 0, -10}, {0, 0, 1});

TEST_F(RaycastTest, TheNearestHitReportsPointNormalDistanceColliderAndTransform) {
  // The farther box is made first, so taking the first collider found would give the wrong answer.
  // The near box has its front at 2 - 0.5 = 1.5, which is 11.5 from the ray's start, and the third
  // spans x 4.5 to 5.5, out of the ray's way.
  Box("far", {0, 0, 5});
  BoxCollider* nearBox = Box("near", {0, 0, 2});
  Box("aside", {5, 0, 0});
  const auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.Get(), nearBox);
  EXPECT_EQ(hit->GetTransform(), nearBox->GetTransform());
  EXPECT_FLOAT_EQ(hit->distance, 11.5f);
  EXPECT_EQ(hit->point, Vector3(0, 0, 1.5f));
  EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
}

TEST_F(RaycastTest, WhatTakesPartInACast) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas in the table capture nothing and can change only the
    // box they are given.
    void (*arrange)(BoxCollider& box);
    float maxDistance;
    int mask;
    bool hits;
  };
  // The limit is inclusive: the face lies at 9.5, so a maximum of 9.5 hits and 9.4 misses. The box
  // of size 30 reaches from -15 to 15 and so encloses the start at -10, which counts as a miss.
  const Case cases[] = {
      {"a plain box ahead", [](BoxCollider&) {}, INFINITY, Physics::kDefaultRaycastLayers, true},
      {"an inactive object", [](BoxCollider& b) { b.GetSceneObject()->SetActive(false); }, INFINITY,
       Physics::kDefaultRaycastLayers, false},
      {"a disabled collider", [](BoxCollider& b) { b.SetEnabled(false); }, INFINITY, Physics::kDefaultRaycastLayers, false},
      {"disabled, then enabled again",
       [](BoxCollider& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       },
       INFINITY, Physics::kDefaultRaycastLayers, true},
      {"\"Ignore Raycast\" under the default mask", [](BoxCollider& b) { b.GetSceneObject()->SetLayer(2); }, INFINITY,
       Physics::kDefaultRaycastLayers, false},
      {"\"Ignore Raycast\" asked for by mask", [](BoxCollider& b) { b.GetSceneObject()->SetLayer(2); }, INFINITY,
       1 << 2, true},
      {"a layer left out of the mask", [](BoxCollider& b) { b.GetSceneObject()->SetLayer(5); }, INFINITY, 1 << 0, false},
      {"beyond the maximum distance", [](BoxCollider&) {}, 9.4f, Physics::kDefaultRaycastLayers, false},
      {"just within it", [](BoxCollider&) {}, 9.5f, Physics::kDefaultRaycastLayers, true},
      {"behind the origin", [](BoxCollider& b) { b.GetTransform()->SetPosition({0, 0, -20}); }, INFINITY,
       Physics::kDefaultRaycastLayers, false},
      {"around the origin (the ray starts inside)", [](BoxCollider& b) { b.size = {30, 30, 30}; }, INFINITY,
       Physics::kDefaultRaycastLayers, false},
      {"a negative maximum distance", [](BoxCollider&) {}, -1.0f, Physics::kDefaultRaycastLayers, false},
  };
  for (const Case& c : cases) {
    // Each row gets a new box, destroyed at the end of the row, so no layer, size or disabled
    // state carries over to the next.
    BoxCollider* box = Box("box", {0, 0, 0});
    c.arrange(*box);
    EXPECT_EQ(Physics::Raycast(kAlongZ, c.maxDistance, c.mask).has_value(), c.hits) << c.what;
    world->DestroyImmediate(box->GetSceneObject());
  }
  EXPECT_FALSE(Physics::Raycast(kAlongZ)) << "no collider at all";
  // A box stands in the way again, so the miss can only come from the zero direction.
  Box("box", {0, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 0}))) << "a zero direction";
}

TEST_F(RaycastTest, DestroyedCollidersLeaveTheListAndHitsForgetThem) {
  BoxCollider* a = Box("a", {0, 0, 0});
  BoxCollider* b = Box("b", {0, 0, 3});
  // The result is kept across the destruction below to show that its reference is cleared and does
  // not keep the collider alive.
  const auto hit = Physics::Raycast(kAlongZ);
  world->DestroyImmediate(a->GetSceneObject());
  EXPECT_EQ(hit->collider.Get(), nullptr);
  EXPECT_EQ(hit->GetTransform(), nullptr);
  // With a gone the next cast goes on to b, which stood behind it.
  EXPECT_EQ(Physics::Raycast(kAlongZ)->collider.Get(), b);
}

TEST_F(RaycastTest, RotatedAndScaledBoxesAreHitWhereTheyAre) {
  // A box turned 45 degrees about y: the ray along z meets its edge at distance 10 - sqrt(2)/2.
  BoxCollider* turned = Box("turned", {0, 0, 0});
  turned->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
  // The ray runs at x 0.2 to meet one face away from the edge, where the normal could be that of
  // either face. The face lies where x - z = sqrt(0.5), so z is 0.2 - 0.7071 = -0.5071 and the
  // distance about 9.4929.
  auto hit = Physics::Raycast(Ray({0.2f, 0, -10}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(0.5f) + 0.2f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
  world->DestroyImmediate(turned->GetSceneObject());

  // Scaled through its parent, with an offset centre: size 1 x 4 = 4 wide, centre at local z 1 -> z 4.
  SceneObject* parent = world->CreateObject("parent");
  parent->GetTransform()->SetLocalScale({4, 4, 4});
  BoxCollider* scaled = Box("scaled", {0, 0, 0});
  scaled->center = {0, 0, 1};
  // False keeps the local values, so the parent's scale of 4 applies to both the size and the
  // offset centre.
  scaled->GetTransform()->SetParent(parent->GetTransform(), false);
  // The box spans x -2 to 2, so 1.9 hits and 2.1 below misses. Its front is at z 4 - 2 = 2, which
  // is 12 from the start.
  hit = Physics::Raycast(Ray({1.9f, 0, -10}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 12.0f, 1e-4f);
  EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
  EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 0, -10}, {0, 0, 1})));
  // Moving the parent moves the box (its cached placement follows).
  parent->GetTransform()->SetPosition({0, 0, 10});
  // The front moves from 2 to 12, so the distance grows by the same 10.
  EXPECT_NEAR(Physics::Raycast(Ray({1.9f, 0, -10}, {0, 0, 1}))->distance, 22.0f, 1e-4f);
}

TEST_F(RaycastTest, SpheresAreHitOnTheirSurfaceAndScaleByTheLargestAxis) {
  SphereCollider* s = Sphere("ball", {0, 0, 0}, 1.0f);
  auto hit = Physics::Raycast(kAlongZ);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 9.0f);
  EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
  EXPECT_EQ(hit->collider.Get(), s);
  // The largest axis, 3, gives a radius of 3 and a front at -3, so the distance drops from 9 to 7.
  s->GetTransform()->SetLocalScale({1, 3, 2});
  EXPECT_FLOAT_EQ(Physics::Raycast(kAlongZ)->distance, 7.0f);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}))) << "from inside";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}))) << "behind the origin";
  // A box in front of the sphere wins.
  Box("shield", {0, 0, -5});
  // The box's front is at -5.5, distance 4.5, ahead of the sphere's 7.
  EXPECT_EQ(HitName(Physics::Raycast(kAlongZ)), "shield");
}

// The wall's front is at 4 - 1 = 3, a distance of 4 from the start at -1; with the box disabled
// the ball is met at 10 - 2 = 8, distance 9. The default mask -5 has every bit set except bit 2,
// so moving the ball to layer 2 hides it until all layers are asked for.
TEST_F(RaycastTest, ScriptsCastRaysAndReadTheHit) {
  engine_test::RunLua(R"lua(
      local wall = SceneObject("wall")
      wall.transform.position = Vector3(0, 0, 4)
      local box = wall:AddComponent("BoxCollider")
      box.size = Vector3(2, 2, 2)
      box.center = Vector3(0, 0, 0)
      local ball = SceneObject("ball")
      ball.transform.position = Vector3(0, 0, 10)
      local sphere = ball:AddComponent("SphereCollider")
      sphere.radius = 2

      local ray = Ray(Vector3(0, 0, -1), Vector3(0, 0, 1))
      local ok, hit = Physics.Raycast(ray)
      assert(ok and hit.collider == box and hit.transform == wall.transform, tostring(hit))
      assert(math.abs(hit.distance - 4) < 1e-5 and hit.point == Vector3(0, 0, 3) and hit.normal == Vector3(0, 0, -1))

      box.enabled = false
      ok, hit = Physics.Raycast(ray, 100)
      assert(ok and hit.collider == sphere and math.abs(hit.distance - 9) < 1e-5)
      ok, hit = Physics.Raycast(ray, 5)
      assert(not ok and hit == nil)
      ball.layer = 2
      assert(not Physics.Raycast(ray))
      assert(Physics.Raycast(ray, 100, Physics.AllLayers))
      assert(Physics.DefaultRaycastLayers == -5)
    )lua");
}

}  // namespace
