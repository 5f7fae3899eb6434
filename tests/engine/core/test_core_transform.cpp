// Transforms: local and world placement, matrices, set-parent placements, sibling order, paths and the
// changed flag.

#include <gmock/gmock.h>

#include <cstdint>

#include "core_test_support.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  // Compares the length of the difference, not each component. A NaN also fails, because every
  // ordered comparison with it is false.
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public CoreTest {
 protected:
  Transform* Make(const std::string& name, Transform* parent = nullptr) {
    Transform* t = world->CreateObject(name)->GetTransform();
    // Passing false keeps the child's local values, so it follows the parent's placement instead
    // of having its local values recomputed to hold its world position.
    if (parent) t->SetParent(parent, false);
    return t;
  }
  std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> names;
    for (const Transform* child : t->Children()) names.push_back(child->GetName());
    return names;
  }
};

TEST_F(TransformTest, WorldPlacementComposesTheParentChain) {
  Transform* parent = Make("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = Make("child", parent);
  child->SetLocalPosition({0, 0, 1});

  // Yaw 90 turns +z onto +x; the parent's scale doubles the offset.
  EXPECT_TRUE(Near(child->GetPosition(), {12, 0, 0}));
  EXPECT_TRUE(Near(child->GetLossyScale(), {2, 2, 2}));
  EXPECT_TRUE(child->GetRotation() == Quaternion::Euler(0, 90, 0));
  // The point is 1 along the child's z; the inherited scale makes it 2 and the yaw turns it onto
  // x, so 12 + 2 = 14.
  EXPECT_TRUE(Near(child->TransformPoint({0, 0, 1}), {14, 0, 0}));
  EXPECT_TRUE(Near(child->InverseTransformPoint({14, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(child->Forward(), {1, 0, 0}));
  // The matrices must agree with the position getter: the local origin maps to the child's
  // position, and the inverse takes it back.
  EXPECT_TRUE(Near(child->GetLocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {12, 0, 0}));
  EXPECT_TRUE(Near(child->GetWorldToLocalMatrix().MultiplyPoint3x4({12, 0, 0}), {0, 0, 0}));

  // A change of the parent reaches the cached child.
  parent->SetLocalPosition({0, 5, 0});
  // The position was read before the parent moved, so a stale cache would still give (12, 0, 0).
  // The offset (2, 0, 0) now adds to (0, 5, 0).
  EXPECT_TRUE(Near(child->GetPosition(), {2, 5, 0}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParent) {
  Transform* parent = Make("parent");
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Transform* child = Make("child", parent);
  child->SetPosition({5, 5, 5});
  EXPECT_TRUE(Near(child->GetPosition(), {5, 5, 5}));
  child->SetRotation(Quaternion::identity);
  EXPECT_TRUE(child->GetRotation() == Quaternion::identity);
  // The parent is turned 90 about z, so only a local turn of -90 brings the world rotation back to
  // identity.
  EXPECT_TRUE(child->GetLocalRotation() == Quaternion::Euler(0, 0, -90));
}

// One way of calling SetParent and the placement it must give. The name becomes part of the test's
// name, so it must be unique and hold only characters that GoogleTest accepts there.
struct ReparentCase {
  const char* name;
  bool worldPositionStays;
  Vector3 expectedWorld;
  Vector3 expectedLocal;
  // With the world placement kept this stays 1, which under a parent scaled by 2 means a local
  // scale of 0.5; with local values kept, the parent's 2 comes through.
  Vector3 expectedLossyScale;
};

class SetParentPlacement : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(SetParentPlacement, KeepsWorldOrLocalPlacement) {
  const ReparentCase& c = GetParam();
  Transform* parent = Make("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Transform* object = Make("object");
  object->SetLocalPosition({1, 2, 3});
  const Quaternion rotationBefore = object->GetRotation();

  object->SetParent(parent, c.worldPositionStays);
  EXPECT_EQ(object->GetParent(), parent);
  EXPECT_TRUE(Near(object->GetPosition(), c.expectedWorld));
  EXPECT_TRUE(Near(object->GetLocalPosition(), c.expectedLocal));
  EXPECT_TRUE(Near(object->GetLossyScale(), c.expectedLossyScale));
  // Without the world placement kept, the object takes on the parent's yaw, so its old rotation is
  // no longer expected.
  if (c.worldPositionStays) {
    EXPECT_TRUE(object->GetRotation() == rotationBefore);
  }

  // Detaching keeps the world placement in both cases. Without a parent, local and world positions
  // are the same, so both are compared with expectedWorld.
  object->SetParent(nullptr, true);
  EXPECT_TRUE(Near(object->GetPosition(), c.expectedWorld));
  EXPECT_TRUE(Near(object->GetLocalPosition(), c.expectedWorld));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetParentPlacement,
    ::testing::Values(
        // Stays: world (1,2,3) kept; local = inverse(parent) applied: yaw -90 of (-9,2,3)/2 -> (-1.5, 1, -4.5).
        ReparentCase{"world", true, {1, 2, 3}, {-1.5f, 1, -4.5f}, {1, 1, 1}},
        // Local kept: world = parent * (1,2,3) = (10,0,0) + yaw 90 of (2,4,6) = (16, 4, -2).
        ReparentCase{"local", false, {16, 4, -2}, {1, 2, 3}, {2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform* a = Make("a");
  Transform* b = Make("b", a);
  Transform* c = Make("c", b);
  // Both calls are refused: c is a's grandchild, and an object can't be its own parent. The chain
  // a, b, c must come through unchanged, as the checks of root and ancestry show.
  a->SetParent(c);
  a->SetParent(a);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(c->GetRoot(), a);
  EXPECT_TRUE(c->IsChildOf(a));
  EXPECT_FALSE(a->IsChildOf(c));
  EXPECT_TRUE(log.Contains("that is the object itself or one of its descendants"));
}

TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
  Transform* parent = Make("parent");
  Transform* a = Make("a", parent);
  Transform* b = Make("b", parent);
  Transform* c = Make("c", parent);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b", "c"));
  c->SetAsFirstSibling();
  EXPECT_THAT(ChildNames(parent), ElementsAre("c", "a", "b"));
  // An index past the end is clamped to the last place, turning c, a, b into c, b, a; a negative
  // one below is clamped to the first.
  a->SetSiblingIndex(99);
  EXPECT_THAT(ChildNames(parent), ElementsAre("c", "b", "a"));
  b->SetSiblingIndex(-5);
  EXPECT_THAT(ChildNames(parent), ElementsAre("b", "c", "a"));
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(parent->GetChild(3), nullptr);
  // The child leaves its parent's list at once, with no frame needed, and the remaining siblings
  // close up. The pointer c must not be used after this.
  world->DestroyImmediate(c->GetSceneObject());
  EXPECT_THAT(ChildNames(parent), ElementsAre("b", "a"));
  b->SetParent(nullptr);
  EXPECT_THAT(ChildNames(parent), ElementsAre("a"));
}

TEST_F(TransformTest, FindFollowsAPathOfChildNames) {
  Transform* root = Make("root");
  Transform* ui = Make("ui", root);
  Transform* panel = Make("panel", ui);
  Make("panel", ui);  // a second "panel": the first in sibling order wins
  Transform* button = Make("button", panel);
  button->GetSceneObject()->SetActive(false);

  EXPECT_EQ(root->Find("ui/panel/button"), button);
  EXPECT_EQ(root->Find("ui/panel"), panel);
  // An empty path has no steps to follow, so the search ends where it began.
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->Find("ui/missing"), nullptr);
  EXPECT_EQ(root->Find("panel"), nullptr) << "only direct children match a step";
  EXPECT_EQ(panel->Find("button"), button) << "inactive objects are found by path";
}

TEST_F(TransformTest, HasChangedIsSetByChangesOfItselfOrItsAncestors) {
  Transform* parent = Make("parent");
  Transform* child = Make("child", parent);
  Transform* other = Make("other");
  // Setting up can itself raise the flag, as SetParent does further down, so it is cleared before
  // the change under test.
  for (Transform* t : {parent, child, other}) t->SetHasChanged(false);

  parent->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(parent->HasChanged());
  EXPECT_TRUE(child->HasChanged());
  EXPECT_FALSE(other->HasChanged());

  child->SetHasChanged(false);
  other->SetParent(child);
  EXPECT_TRUE(other->HasChanged());
  // Gaining a child doesn't move the new parent, so its flag stays clear.
  EXPECT_FALSE(child->HasChanged());
}

TEST_F(TransformTest, WorldVersionMovesWithThePlacementAndIsNeverCleared) {
  Transform* parent = Make("parent");
  Transform* child = Make("child", parent);
  Transform* other = Make("other");
  const std::uint64_t parentBefore = parent->WorldVersion(), childBefore = child->WorldVersion();
  const std::uint64_t otherBefore = other->WorldVersion();
  parent->SetLocalScale({2, 2, 2});
  // Clearing the flags comes between the change and the version checks to show that the version
  // doesn't depend on them: one reader's clearing can't hide a move from another that compares
  // versions.
  parent->SetHasChanged(false);
  child->SetHasChanged(false);
  EXPECT_NE(parent->WorldVersion(), parentBefore);
  EXPECT_NE(child->WorldVersion(), childBefore);
  EXPECT_EQ(other->WorldVersion(), otherBefore);
  // Each change is a version never handed out before, so a cache cannot mistake one move for another.
  const std::uint64_t once = child->WorldVersion();
  child->SetLocalPosition({1, 0, 0});
  const std::uint64_t twice = child->WorldVersion();
  // Setting a position back must not bring back an old number, so the last version is compared
  // with both earlier ones.
  child->SetLocalPosition({0, 0, 0});
  EXPECT_NE(twice, once);
  EXPECT_NE(child->WorldVersion(), twice);
  EXPECT_NE(child->WorldVersion(), once);
  // The parent's change gave its whole subtree one shared version, so the child's number from that
  // time equals the parent's. The child's later moves leave the parent's alone.
  EXPECT_EQ(parent->WorldVersion(), once);
}

}  // namespace
}  // namespace engine::test
