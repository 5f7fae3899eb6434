#pragma once
// ZelRenderer: draws a list of Zel sprites as one dynamic mesh with one material.
//
// Every frame, while initialised, it turns each sprite to the camera (billboard), calls the sprite's
// Update() (animation, then placement) and copies the four corners, texture coordinates and colours of
// every sprite, in list order, into its mesh. The list is walked by index with its length read afresh
// at each step (docs/architecture.md, the list rule), so a sprite's update may add or remove sprites.
// The index list changes only when membership does: sprite k gives (4k+2, 4k, 4k+1, 4k+2, 4k+3, 4k).
//
// Up to N atlases ("Zel/ZelAtlas" N, textures "_Tex"i / "_AlphaTex"i) and an optional child shadow
// renderer ("Shadow", sorting order one below) that draws a ZelShadowSprite per sprite.
// A renderer made by a DynamicZelRenderer loads its one atlas by name (dynamic_zel_renderer.h).
// Sprites are held by shared reference and never freed by the renderer.
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "view/render/dynamic_zel_renderer.h"
#include "view/render/facing_rotation.h"
#include "view/render/zel_atlas.h"

namespace Vantor::Loader {
class CRequest;
}

namespace Vantor::View {

class ZelSprite;

class ZelRenderer : public engine::Component {
 public:
  // Initialises a renderer whose scene fields are set; a second call does nothing.
  void Init(bool isShadow);
  // Colour grading: keyword "_USELUT" and texture "_Lut" = lutTex on the material (after Init).
  void SetLutTexture();
  // Replaces the mesh's fixed bounding box.
  void ResetBounds(const engine::Bounds& meshBounds);

  // Adds sprite `child`, which shows frames of atlas `index` (an index outside `atlas` is refused).
  virtual void AddChild(const std::shared_ptr<ZelSprite>& child, int index);
  virtual void AddChild(const std::vector<std::shared_ptr<ZelSprite>>& child, int index);
  // Removes the first occurrence; true when it was in the list.
  virtual bool RemoveChild(const std::shared_ptr<ZelSprite>& child);
  virtual bool RemoveChild(const std::vector<std::shared_ptr<ZelSprite>>& child);
  virtual void Clear();

  // Used by DynamicZelRenderer: sets the renderer up for atlas `n` and starts loading it (bundle
  // md5(n).u3d, asset n, ahead of every other request). Drawing starts once it has loaded.
  void CreateWithDynamic(DynamicZelRenderer* owner, engine::Camera* c, int order, const std::string& n,
                         const engine::Vector3& b);
  // Releases a dynamic renderer: its bundle count, material and object. While the atlas is still
  // loading it only marks the renderer; the load's end finishes the release.
  void ClearDynamicRenderer();

  // Seconds of scaled time of this frame (the step sprites advance by); read once per walk.
  double FrameDelta() const { return walking_ ? frameDelta_ : WorldDelta(); }

  std::size_t ChildCount() const { return children.size(); }
  // The sprites' placement: their rotation is mostly the batch's one facing, worked out once for all.
  engine::Matrix4x4 SpriteTRS(const engine::Vector3& position, const engine::Quaternion& rotation,
                              const engine::Vector3& scale) {
    return facingRotation_.TRS(position, rotation, scale);
  }

  const std::vector<std::shared_ptr<ZelSprite>>& Children() const { return children; }
  const std::vector<int>& Triangles() const { return triangles; }
  // What the mesh holds since the last frame (the scratch lists before there is a mesh).
  const std::vector<engine::Vector3>& Vertices() const { return mesh ? mesh->Vertices() : vertices; }
  const std::vector<engine::Vector2>& Uvs() const { return mesh ? mesh->UV() : uvs; }
  const std::vector<engine::Color>& Colors() const { return mesh ? mesh->Colors() : colors; }

  engine::Ref<DynamicZelRenderer> parent;
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::Mesh> mesh;  // owned: destroyed with the renderer
  engine::Ref<engine::Material> mat;  // owned
  engine::Ref<engine::Texture2D> lutTex;
  bool isDynamic = false;
  std::string dynamicAtlasName;
  bool isMarkDestory = false;
  int atlasKeyCode = -1;
  std::vector<std::shared_ptr<ZelAtlas>> atlas;
  std::vector<std::shared_ptr<ZelAtlas>> shadowAtlas;
  bool isInit = false;
  engine::Ref<engine::Camera> renderCamera;
  bool isBillboard = true;
  bool isSort = false;
  bool isCreateShadowRenderer = true;
  std::string shaderName;
  int sortOrder = 0;
  float shadowScale = 1.0f;
  engine::Vector3 bounds{1280.0f, 100.0f, 1280.0f};
  // The child shadow renderer (a Ref to its own class cannot be a member of the class itself).
  engine::Ref<engine::Component> shadowRenerer;
  ZelRenderer* ShadowRenderer() const { return static_cast<ZelRenderer*>(shadowRenerer.Get()); }

 protected:
  // The object always carries a mesh filter and a mesh renderer.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The end of a dynamic atlas load (the renderer may be dead by then: `self` is weak).
  static void OnAtlasLoaded(const engine::Ref<ZelRenderer>& self, const std::string& atlasName, Loader::CRequest* request);
  static void OnAtlasFailed(const engine::Ref<ZelRenderer>& self, const std::string& atlasName, const std::string& error);

  // The children list and the mesh state a renderer needs before its first sprite.
  void RebuildTriangles();
  // The scratch lists hold four corners, UVs and colours per sprite, copied into the mesh.
  void ResizeScratch();
  inline void CopyQuad(const ZelSprite& sprite, std::size_t k);
  double WorldDelta() const;
  void WriteMesh();

  std::vector<std::shared_ptr<ZelSprite>> children;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colors;
  std::vector<int> triangles;
  bool loadFailed_ = false;  // a dynamic atlas that will never arrive
  bool released_ = false;    // its count lowered and its object asked to go, once
  bool walking_ = false;     // inside the per-frame walk of `children`
  std::uint64_t membership_ = 0;  // grows with every add and removal
  std::uint64_t meshMembership_ = ~std::uint64_t{0};  // membership_ when the mesh last took the index list
  double frameDelta_ = 0;  // this frame's scaled time step, read once for every sprite
  std::vector<std::shared_ptr<ZelSprite>> leftDuringWalk_;
  FacingRotation facingRotation_;

 private:
  // The mesh and material (made at initialisation, owned) and the atlas textures on the material.
  void PrepareDrawing(const std::string& shader);
  void BindAtlasTextures();
  void ReleaseDrawing();
};

}  // namespace Vantor::View
