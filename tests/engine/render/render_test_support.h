#pragma once
// Shared pieces of the recorded-rendering tests: a World with a 200 x 100 screen and fixed 0.25 s
// frames, and helpers that make cameras, materials, textures and quads drawn by mesh renderers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../world_test_support.h"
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

namespace render_test {

using engine::Camera;
using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class RenderTest : public ui_tween_test::WorldTest {
 protected:
  static constexpr int kScreenWidth = 200;
  static constexpr int kScreenHeight = 100;

  RenderTest() {
    World().Facts().screenWidth = kScreenWidth;
    World().Facts().screenHeight = kScreenHeight;
  }

  // An orthographic camera at (0, 0, -10) looking along +z, 5 units high: a unit is 10 pixels.
  Camera* MakeCamera(const std::string& name = "Camera", float depth = 0) {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition({0, 0, -10});
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->depth = depth;
    return camera;
  }

  Material* MakeMaterial(const std::string& name, const std::string& shader = "Test/Unlit") {
    return engine::AssetStore::Instance().Adopt(std::make_unique<Material>(name, shader));
  }

  // A texture of one colour, owned by the asset store.
  engine::Texture2D* MakeTexture(const std::string& name, int width, int height, engine::Color32 colour) {
    engine::TextureData data{width, height, {}};
    for (int i = 0; i < width * height; ++i) data.rgba.insert(data.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(name, std::move(data)));
  }

  // A quad of `size` centred on the object's origin (corners bottom-left, bottom-right, top-left,
  // top-right), uv over the whole texture.
  static Mesh* MakeQuad(const std::string& name, const Vector2& size = {1, 1}) {
    Mesh* mesh = Mesh::Create(name);
    const float x = size.x / 2, y = size.y / 2;
    const std::vector<Vector3> corners{{-x, -y, 0}, {x, -y, 0}, {-x, y, 0}, {x, y, 0}};
    const std::vector<Vector2> uv{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<std::uint32_t> indices{0, 2, 1, 1, 2, 3};
    mesh->SetVertices(corners);
    mesh->SetUV(uv);
    mesh->SetTriangles(std::span<const std::uint32_t>(indices));
    return mesh;
  }

  // An object at `position` drawing `mesh` with `material`.
  MeshRenderer* MakeRenderer(const std::string& name, Mesh* mesh, Material* material, const Vector3& position = {}) {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->SetMesh(mesh);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  const engine::RenderFrameRecord& Record() { return engine::RenderRecordOf(World()); }

  // The paths of what camera `index` drew last frame, in order.
  std::vector<std::string> DrawnPaths(std::size_t index = 0) {
    std::vector<std::string> paths;
    if (index < Record().cameras.size())
      for (const auto& item : Record().cameras[index].items) paths.push_back(item.path);
    return paths;
  }
};

}  // namespace render_test
