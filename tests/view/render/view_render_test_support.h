#pragma once
// Shared pieces of the view's render tests: a World (fixed 0.25 s frames, a 200 x 100 screen) with the
// foundation's and the view's process-wide state reset around each test, and helpers for cameras and
// mesh renderers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "foundation/reset_for_tests.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"
#include "view/reset_for_tests.h"

namespace view_render_test {

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;

class ViewRenderTest : public ::testing::Test {
 protected:
  ViewRenderTest() {
    World().Facts().screenWidth = 200;
    World().Facts().screenHeight = 100;
  }

  void Frame(int count = 1) { world_.Frame(count); }
  engine::World& World() { return world_.World(); }

  // A camera on its own object (its rig), at `position`.
  Camera* MakeCamera(const std::string& name, const Vector3& position = {0, 0, -10}) {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<Camera>();
  }

  engine::Material* MakeMaterial(const std::string& name) {
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Material>(name, "Test/Unlit"));
  }

  engine::MeshRenderer* MakeRenderer(const std::string& name, engine::Transform* parent = nullptr,
                                     engine::Material* material = nullptr) {
    SceneObject* object = World().CreateObject(name);
    if (parent) object->GetTransform()->SetParent(parent);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-view-render-",
                                 .resets = {Vantor::Foundation::ResetForTests, Vantor::View::ResetForTests},
                                 .frameSeconds = 0.25}};
};

}  // namespace view_render_test
