#pragma once
// The frame record of renderers: what every camera would draw this frame, as plain data for tests, the
// frame dump (render_dump.h) and the rasteriser. Made at the end of the UI stage, after the UI's own
// record; between frames it holds the last frame's.
//
// - Cameras: every active and enabled camera, in ascending depth (then the order they were enabled).
// - Items: the renderers the camera sees (active and enabled; the camera's culling mask holds the
//   object's layer) that have a mesh, in ascending sorting order, then render queue, then the order
//   they were enabled. Vertices are in world space (the renderer's transform applied); texture
//   coordinates and colours are the mesh's (colours white when it has none); indices are every
//   submesh's in turn.
// - Material data is copied as it was at the record: name, shader, queue, keywords, textures; the
//   property block likewise. mainTexture is the block's "_MainTex", else the material's.
// - staticBatch: the root whose static batch holds the renderer (StaticBatchingUtility), empty when none.
// - Passes: the full-screen passes of the camera's image effects (camera_image_effect.h), in the order
//   they ran, after its items.
//
// Thread: main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_sheet.h"
#include "engine/render/texture.h"

namespace engine {

class World;

struct RenderDrawItem {
  std::string path;  // the renderer's object
  InstanceId rendererId = 0;
  std::string rendererType;
  int layer = 0;
  int sortingOrder = 0;
  int renderQueue = 0;
  int lightmapIndex = -1;
  std::string staticBatch;
  Ref<Material> material;
  std::string materialName;  // empty: no material
  std::string shaderName;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, Ref<Texture2D>>> textures;  // the material's texture properties
  PropertySheet propertyBlock;
  Ref<Texture2D> mainTexture;  // null: plain white
  Ref<Mesh> mesh;
  std::string meshName;
  bool dynamicMesh = false;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
};

struct RenderImagePass {
  std::string effectType;  // the image effect's class
  Ref<Material> material;
  std::string materialName;
  std::string shaderName;
  PropertySheet properties;  // the material's values at the pass
};

struct RenderCameraDraw {
  std::string path;
  InstanceId cameraId = 0;
  float depth = 0;
  int cullingMask = -1;
  Ref<Camera> camera;
  std::vector<RenderDrawItem> items;
  std::vector<RenderImagePass> passes;
};

struct RenderFrameRecord {
  std::int64_t frame = 0;  // the frame it was made in (0: none yet)
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<RenderCameraDraw> cameras;
};

// The World's last record.
const RenderFrameRecord& RenderRecordOf(World& world);

}  // namespace engine
