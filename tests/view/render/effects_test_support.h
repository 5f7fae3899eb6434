#pragma once
// The screen-effect and motion tests' World: 30 frames a second (the rate the effects' numbers are
// stated at), a 200 x 100 screen, the view's classes registered, the log captured, and helpers for
// cameras, materials, textures and quads drawn by mesh renderers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_record.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "foundation/reset_for_tests.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"
#include "view/reset_for_tests.h"
#include "view/view_exports.h"

namespace effects_test {

using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class EffectsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  EffectsTest() {
    Vantor::View::RegisterViewExports();
    World().Facts().screenWidth = 200;
    World().Facts().screenHeight = 100;
  }

  void Frame(int count = 1) { world_.Frame(count); }
  engine::World& World() { return world_.World(); }
  const engine::RenderFrameRecord& Record() { return engine::RenderRecordOf(World()); }

  engine::Camera* MakeCamera(const std::string& name) {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition({0, 0, -10});
    return object->AddComponent<engine::Camera>();
  }

  Material* MakeMaterial(const std::string& name, const std::string& shader = "Test/Unlit") {
    return engine::AssetStore::Instance().Adopt(std::make_unique<Material>(name, shader));
  }

  engine::Texture2D* MakeTexture(const std::string& name) {
    engine::TextureData data{1, 1, {255, 255, 255, 255}};
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(name, std::move(data)));
  }

  // Four corners with the given first and (when not empty) second texture coordinates.
  static Mesh* MakeMesh(const std::string& name, const std::vector<Vector2>& uv, const std::vector<Vector2>& uv2 = {}) {
    Mesh* mesh = Mesh::Create(name);
    const std::vector<Vector3> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::vector<std::uint32_t> indices{0, 2, 1, 1, 2, 3};
    mesh->SetVertices(corners);
    mesh->SetUV(uv);
    if (!uv2.empty()) mesh->SetUV2(uv2);
    mesh->SetTriangles(std::span<const std::uint32_t>(indices));
    return mesh;
  }

  // An object drawing `mesh` with `material`, under `parent` when given.
  MeshRenderer* MakeRenderer(const std::string& name, Mesh* mesh, Material* material, engine::Transform* parent = nullptr) {
    SceneObject* object = World().CreateObject(name);
    if (parent) object->GetTransform()->SetParent(parent);
    object->AddComponent<MeshFilter>()->SetMesh(mesh);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-effects-",
                                 .resets = {Vantor::Foundation::ResetForTests, Vantor::View::ResetForTests},
                                 .frameSeconds = kFrame}};
};

}  // namespace effects_test
