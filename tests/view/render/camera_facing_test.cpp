// The billboard camera registry and the three ways of facing it.

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "view/render/billboard.h"
#include "view/render/billboard_camera.h"
#include "view/render/billboard_canvas.h"
#include "view/render/face_to_camera.h"
#include "view_render_test_support.h"

namespace view_render_test {
namespace {

using engine::Quaternion;

// The camera list and the current camera are reached through static functions of BillboardCamera,
// so they are shared by all rigs. Tests that loop over cases destroy their objects each round to
// keep one case out of the next.
class CameraFacingTest : public ViewRenderTest {
 protected:
  // A rig: a BillboardCamera on the camera's own object (it finds the camera when created).
  BillboardCamera* MakeRig(const std::string& name) {
    // The camera has to exist before the component is added, because the rig looks for it on its
    // own object while being created.
    Camera* camera = MakeCamera(name);
    return camera->GetSceneObject()->AddComponent<BillboardCamera>();
  }
};

TEST_F(CameraFacingTest, TheFirstRigRegistersAndEachEnabledRigBecomesCurrent) {
  struct Case {
    const char* what;
    bool aActive;         // A's object when B is disabled
    const char* current;  // the current camera afterwards
  };
  const Case cases[] = {
      {"A's camera active: the current camera goes back to A", true, "A"},
      {"A's camera inactive: B stays current", false, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the shared registry, so that A is again the first to register and the count of 2
    // below belongs to this case alone.
    BillboardCamera::ResetForTests();
    BillboardCamera* a = MakeRig("A");
    EXPECT_EQ(BillboardCamera::CurrentCamera(), a->billboardCamera.Get());
    BillboardCamera* b = MakeRig("B");
    EXPECT_EQ(BillboardCamera::CurrentCamera(), b->billboardCamera.Get());  // enabling hands it over
    ASSERT_NE(BillboardCamera::Cameras(), nullptr);
    EXPECT_EQ(BillboardCamera::Cameras()->size(), 2u);

    // A's state is set before B is disabled, because disabling B is the moment when the registry
    // decides whether to go back to A.
    a->GetSceneObject()->SetActive(c.aActive);
    // Disables only the component. B's camera object lives on, so it can remain current in the
    // second case.
    b->SetEnabled(false);
    EXPECT_EQ(BillboardCamera::CurrentCamera()->GetName(), c.current);
    World().DestroyImmediate(a->GetSceneObject());
    World().DestroyImmediate(b->GetSceneObject());
  }
}

TEST_F(CameraFacingTest, LosingTheOnlyListedCameraLeavesItCurrent) {
  // Needs a registry in which nothing has been registered yet; the list is null until then, not
  // empty.
  EXPECT_EQ(BillboardCamera::Cameras(), nullptr);  // made on the first registration
  // A null camera is ignored and does not even bring the list into being.
  BillboardCamera::AddCamera(nullptr);
  EXPECT_EQ(BillboardCamera::Cameras(), nullptr);
  Camera* only = MakeCamera("Only");
  BillboardCamera::AddCamera(only);
  BillboardCamera::AddCamera(only);  // listed once
  EXPECT_EQ(BillboardCamera::Cameras()->size(), 1u);
  // There is no other listed camera to fall back to, so the current one is kept.
  BillboardCamera::LoseCamera(only);
  EXPECT_EQ(BillboardCamera::CurrentCamera(), only);
  // Takes the camera off the list but leaves both the list, now empty and not null, and the
  // current camera as they are.
  BillboardCamera::RemoveCamera(only);
  EXPECT_TRUE(BillboardCamera::Cameras()->empty());
  EXPECT_EQ(BillboardCamera::CurrentCamera(), only);

  World().DestroyImmediate(only->GetSceneObject());
  // The registry does not keep its camera alive, so callers must expect null even after a camera
  // was set.
  EXPECT_EQ(BillboardCamera::CurrentCamera(), nullptr);  // a destroyed camera reads as none
}

TEST_F(CameraFacingTest, AWhiteListEntrySelectsEveryActiveNameContainingIt) {
  struct Case {
    const char* what;
    std::vector<std::string> whiteList;
    std::vector<std::string> selected;
  };
  const Case cases[] = {
      {"empty list: none", {}, {}},
      {"flag: contained anywhere, case counts", {"flag"}, {"flag", "flag_red", "redflag"}},
      {"two entries", {"Flag", "pole"}, {"Flag", "pole"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* root = World().CreateObject("root");
    for (const char* name : {"flag", "flag_red", "redflag", "Flag", "pole", "hidden_flag"}) {
      SceneObject* child = World().CreateObject(name);
      child->GetTransform()->SetParent(root->GetTransform());
      // Contains "flag" but is inactive, so it must be missing from every result.
      if (std::string(name) == "hidden_flag") child->SetActive(false);
    }
    // With the root inactive, the component can be given IsRoot and its list before it is enabled,
    // which is when the children are chosen.
    root->SetActive(false);
    auto* billboard = root->AddComponent<Billboard>();
    billboard->IsRoot = true;
    billboard->WhiteList = c.whiteList;
    root->SetActive(true);  // created, then enabled with its list
    std::vector<std::string> names;
    for (const auto& t : billboard->ChildTransforms) names.push_back(t->GetSceneObject()->GetName());
    // The order counts too: children are expected in the order they were added, whatever the order
    // of the list.
    EXPECT_EQ(names, c.selected);
    World().DestroyImmediate(root);
  }
}

TEST_F(CameraFacingTest, ABillboardFacesAlongTheCamerasPositionAndKeepsItsRotationForAZeroLook) {
  struct Case {
    const char* what;
    Vector3 camera;
    bool fixedY;
    Vector3 forward;  // the object's forward afterwards
  };
  // Had the object's position (5, 2, 5) been subtracted, the first look would be (-5, 8, -15)
  // instead of (0, 10, -10). In the second case only y changes, from 10 to the object's 2. The
  // third look has length zero and gives no direction.
  const Case cases[] = {
      {"looks along the camera's position from the origin", {0, 10, -10}, false, Vector3(0, 10, -10).normalized()},
      {"fixed height: the object's own height replaces the camera's", {0, 10, -10}, true, Vector3(0, 2, -10).normalized()},
      {"camera at the origin: the rotation stays", {0, 0, 0}, false, Quaternion::Euler(0, 30, 0) * Vector3::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* camera = MakeCamera("Cam", c.camera);
    SceneObject* object = World().CreateObject("board");
    object->GetTransform()->SetPosition({5, 2, 5});  // not read: the look starts at the origin
    // The 30 degree turn lets the last case tell a rotation that was kept from one reset to
    // identity.
    object->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto* billboard = object->AddComponent<Billboard>();
    billboard->ToCamera = engine::Ref<Camera>(camera);
    billboard->IsFixedYAxis = c.fixedY;
    Frame();
    EXPECT_EQ(object->GetTransform()->Forward(), c.forward);
    World().DestroyImmediate(object);
    World().DestroyImmediate(camera->GetSceneObject());
  }
}

TEST_F(CameraFacingTest, ARootBillboardTurnsItsChosenChildrenTowardsTheCameraButNotItself) {
  Camera* camera = MakeCamera("Cam", {0, 0, -10});
  SceneObject* root = World().CreateObject("tree");
  SceneObject* leaf = World().CreateObject("leaf");
  leaf->GetTransform()->SetParent(root->GetTransform());
  // Children look from their own position, unlike a single billboard: camera (0, 0, -10) minus
  // leaf (10, 0, 0) gives (-10, 0, -10).
  leaf->GetTransform()->SetPosition({10, 0, 0});
  root->SetActive(false);
  auto* billboard = root->AddComponent<Billboard>();
  billboard->IsRoot = true;
  // "tree" is the root's own name, listed to show that the root is not turned even when an entry
  // matches it.
  billboard->WhiteList = {"leaf", "tree"};
  billboard->ToCamera = engine::Ref<Camera>(camera);
  // The leaf is already attached, so it is found when the children are chosen here.
  root->SetActive(true);
  Frame();
  EXPECT_EQ(leaf->GetTransform()->Forward(), Vector3(-10, 0, -10).normalized());
  EXPECT_EQ(root->GetTransform()->Forward(), Vector3::forward);
}

TEST_F(CameraFacingTest, ACanvasTakesTheCurrentCamerasOrientationEachTick) {
  SceneObject* object = World().CreateObject("label");
  object->AddComponent<BillboardCanvas>();
  // The canvas must cope with having no current camera, as none has been set in this test.
  Frame();  // no current camera: nothing turns
  EXPECT_EQ(object->GetTransform()->GetRotation(), Quaternion::identity);

  Camera* camera = MakeCamera("Cam");
  // The tilt of 40 degrees moves the up vector as well, so forward and up together pin down the
  // whole orientation.
  camera->GetTransform()->SetRotation(Quaternion::Euler(40, 20, 0));
  // Set directly, without a rig, so the canvas depends only on the registry's current camera.
  BillboardCamera::SetCurrentCamera(camera);
  Frame();
  EXPECT_EQ(object->GetTransform()->Forward(), camera->GetTransform()->Forward());
  EXPECT_EQ(object->GetTransform()->Up(), camera->GetTransform()->Up());

  object->GetComponent<BillboardCanvas>()->SetEnabled(false);  // leaves the tick list
  camera->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Frame();
  // The camera now only turns about the vertical, so its up is the world's up. The object still
  // showing the tilted one proves that it stopped following.
  EXPECT_EQ(object->GetTransform()->Up(), Quaternion::Euler(40, 20, 0) * Vector3::up);
}

TEST_F(CameraFacingTest, FaceToCameraCopiesTheCamerasAnglesAndFollowsTheMainCamera) {
  Camera* side = MakeCamera("Side");
  // A yaw of 90 degrees makes forward point along +x, which is Vector3::right. Both objects can
  // stand anywhere, since angles are copied and no direction towards the camera is worked out.
  side->GetTransform()->SetEulerAngles({0, 90, 0});
  SceneObject* object = World().CreateObject("face");
  auto* face = object->AddComponent<FaceToCamera>();
  EXPECT_FALSE(face->toCamera);  // no camera was being recorded when it was enabled
  // Turns the object within the call, so no frame is run before the check.
  face->SetCamera(side);
  EXPECT_EQ(object->GetTransform()->Forward(), Vector3::right);  // at once

  Camera* main = MakeCamera("Main");
  // The tag is what makes this camera the main one; its name plays no part.
  main->GetSceneObject()->SetTag("MainCamera");
  main->GetTransform()->SetEulerAngles({0, 180, 0});
  // The flag overrides a camera chosen earlier: on the next frame Main replaces Side, and its yaw
  // of 180 degrees gives Vector3::back.
  face->forceMainCamera = true;
  Frame();
  EXPECT_EQ(face->toCamera.Get(), main);
  EXPECT_EQ(object->GetTransform()->Forward(), Vector3::back);
}

}  // namespace
}  // namespace view_render_test
