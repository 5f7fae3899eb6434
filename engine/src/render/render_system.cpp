// The frame record of renderers: per camera, what it sees in drawing order. Items and their buffers are
// kept from frame to frame, so a steady scene refills them without allocating.

#include "render/render_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "core/hook_call.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_image_effect.h"
#include "engine/render/mesh.h"
#include "ui/ui_format.h"

namespace engine {

namespace {

// The UI system records at order 0; this record comes after it.
constexpr int kRecordOrder = 1;

// The layer picks one bit of the culling mask: mask 5 (binary 101) sees layers 0 and 2 but not 1.
// The mask is made unsigned so a negative one such as -1 shifts in zeros. The layer must lie
// within 0 to 31 for the shift to be defined.
bool Sees(const Camera& camera, const Renderer& renderer) {
  const int layer = renderer.GetSceneObject()->GetLayer();
  return (static_cast<unsigned>(camera.cullingMask) >> static_cast<unsigned>(layer)) & 1u;
}

// Falls back to the same default queue as FillMaterial, so the sort agrees with the queue written
// into the item.
int QueueOf(const Renderer& renderer) {
  const Material* material = renderer.GetSharedMaterial();
  return material ? material->ResolvedRenderQueue() : Shader::kDefaultRenderQueue;
}

void FillMaterial(const Renderer& renderer, RenderDrawItem& item) {
  const Material* material = renderer.GetSharedMaterial();
  item.material = Ref<Material>(const_cast<Material*>(material));
  // The item may have belonged to another renderer last frame, so its lists are emptied first;
  // clearing keeps their buffers for reuse.
  item.textures.clear();
  item.keywords.clear();
  item.propertyBlock = renderer.PropertyBlock().Sheet();
  // A _MainTex in the renderer's property block wins; the material's own is asked for only when
  // the block has none.
  Texture2D* main = renderer.PropertyBlock().GetTexture("_MainTex");
  if (!material) {
    item.materialName.clear();
    item.shaderName.clear();
    item.renderQueue = Shader::kDefaultRenderQueue;
    item.mainTexture = Ref<Texture2D>(main);
    return;
  }
  item.materialName = material->GetName();
  item.shaderName = material->ShaderName();
  item.renderQueue = material->ResolvedRenderQueue();
  item.keywords.assign(material->Keywords().begin(), material->Keywords().end());
  // Only the material's textures are listed here. One set by the property block stays visible in
  // propertyBlock and, for _MainTex, in mainTexture.
  for (const PropertySheet::Entry& entry : material->Properties().Entries())
    if (entry.kind == PropertyValue::Kind::Texture) item.textures.emplace_back(entry.name, entry.texture);
  if (!main) main = material->GetTexture("_MainTex");
  item.mainTexture = Ref<Texture2D>(main);
}

// Flattens the mesh into one item in world space, with uv and colors brought to the length of the
// vertex list so that users can index all three alike.
void FillMesh(const Renderer& renderer, const Mesh& mesh, RenderDrawItem& item) {
  item.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
  item.meshName = mesh.GetName();
  item.dynamicMesh = mesh.IsDynamic();
  const Matrix4x4 toWorld = renderer.GetTransform()->GetLocalToWorldMatrix();
  item.vertices.resize(mesh.VertexCount());
  std::transform(mesh.Vertices().begin(), mesh.Vertices().end(), item.vertices.begin(),
                 [&toWorld](const Vector3& v) { return toWorld.MultiplyPoint3x4(v); });
  item.uv.assign(mesh.UV().begin(), mesh.UV().end());
  // A mesh with too few uvs is padded with default ones, and a surplus is cut off. Colors get the
  // same treatment below with white as the filler.
  item.uv.resize(mesh.VertexCount());
  item.colors.assign(mesh.Colors().begin(), mesh.Colors().end());
  item.colors.resize(mesh.VertexCount(), Color(1, 1, 1, 1));
  item.indices.clear();
  // Submeshes are joined into a single index list without an offset, since their indices all count
  // from the start of the mesh's vertex list. The borders between them are not kept.
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& part = mesh.Triangles(s);
    item.indices.insert(item.indices.end(), part.begin(), part.end());
  }
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) { world_.JoinFrameStage(FrameStage::UI, kRecordOrder, *this); }

RenderSystem& RenderSystem::Of(const Component& component) {
  return component.GetSceneObject()->GetWorld().System<RenderSystem>();
}

void RenderSystem::RunFrameStage(FrameStage stage) {
  if (stage == FrameStage::UI) MakeRecord();
}

// There is no check for duplicates: a renderer added twice would be recorded twice. RemoveRenderer
// erases all entries that match.
void RenderSystem::AddRenderer(Renderer& renderer) { renderers_.emplace_back(&renderer); }

void RenderSystem::RemoveRenderer(Renderer& renderer) { std::erase(renderers_, Ref<Renderer>(&renderer)); }

// Makes the whole record anew in the old buffers: drops dead renderers, decides whether paths can
// be kept, orders the cameras, then records them one by one.
void RenderSystem::MakeRecord() {
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  // Paths are made again only when names or parents may have changed: a steady scene refills its items
  // without making strings.
  const std::uint64_t hierarchy = world_.HierarchyVersion();
  // Compared before the stored version is overwritten; RecordCamera reads the result for camera
  // and item paths alike.
  pathsValid_ = hierarchy == pathsHierarchy_;
  pathsHierarchy_ = hierarchy;
  std::vector<Camera*> cameras = Camera::AllCameras();
  // Lower depth comes first, and the stable sort leaves cameras of equal depth in the order
  // AllCameras gave them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  record_.frame = world_.GetTime().FrameCount();
  record_.screenWidth = world_.Facts().screenWidth;
  record_.screenHeight = world_.Facts().screenHeight;
  record_.cameras.resize(cameras.size());
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    // Set before recording so that image effects run by RecordCamera find their camera as the
    // current one; it is cleared after the loop.
    current_ = Ref<Camera>(cameras[i]);
    RecordCamera(*cameras[i], record_.cameras[i]);
  }
  current_ = Ref<Camera>();
}

void RenderSystem::RecordCamera(Camera& camera, RenderCameraDraw& draw) {
  // A slot may hold a different camera than last frame, so the path is kept only if the id matches
  // too. The comparison has to come before the id is overwritten.
  if (!pathsValid_ || draw.cameraId != camera.GetInstanceID()) draw.path = ui_format::PathOf(camera.GetTransform());
  draw.cameraId = camera.GetInstanceID();
  draw.depth = camera.depth;
  draw.cullingMask = camera.cullingMask;
  draw.camera = Ref<Camera>(&camera);
  seen_.clear();
  // Renderers without a mesh are left out here, which is why the mesh can be dereferenced further
  // down without a check.
  for (const Ref<Renderer>& renderer : renderers_)
    if (renderer && renderer->IsActiveAndEnabled() && renderer->RecordedMesh() && Sees(camera, *renderer))
      seen_.push_back(renderer.Get());
  // Sorting order decides first, then the queue, then the order of enabling. Given as (order,
  // queue), the items (0, 3000), (1, 2000), (0, 2000) end up as (0, 2000), (0, 3000), (1, 2000).
  std::stable_sort(seen_.begin(), seen_.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return QueueOf(*a) < QueueOf(*b);
  });
  draw.items.resize(seen_.size());
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const Renderer& renderer = *seen_[i];
    RenderDrawItem& item = draw.items[i];
    // Same rule as for the camera's path: sorting or visibility may have put another renderer in
    // this slot.
    if (!pathsValid_ || item.rendererId != renderer.GetInstanceID()) item.path = ui_format::PathOf(renderer.GetTransform());
    item.rendererId = renderer.GetInstanceID();
    item.rendererType = renderer.TypeName();
    item.layer = renderer.GetSceneObject()->GetLayer();
    item.sortingOrder = renderer.sortingOrder;
    item.lightmapIndex = renderer.lightmapIndex;
    if (const SceneObject* root = renderer.StaticBatchRoot()) item.staticBatch = root->GetName();
    else item.staticBatch.clear();
    FillMaterial(renderer, item);
    FillMesh(renderer, *renderer.RecordedMesh(), item);
  }
  // Effects come last, when the camera's items are complete.
  RunImageEffects(camera, draw);
}

void RenderSystem::RunImageEffects(Camera& camera, RenderCameraDraw& draw) {
  // Cleared before the early return, so a camera that lost its effects does not keep last frame's
  // passes.
  draw.passes.clear();
  // Most cameras hold none: asking first keeps their record free of allocations.
  if (!camera.GetSceneObject()->GetComponent<CameraImageEffect>()) return;
  // A snapshot of Refs: an effect that adds or destroys components on the camera leaves the walk sound.
  effects_.clear();
  for (Component* component : camera.GetSceneObject()->GetComponents())
    if (auto* effect = dynamic_cast<CameraImageEffect*>(component)) effects_.emplace_back(effect);
  for (const Ref<CameraImageEffect>& effect : effects_) {
    // Tested at its turn and not when the list is built: an earlier effect may have destroyed or
    // disabled this one.
    if (!effect || !effect->IsActiveAndEnabled()) continue;
    CameraImage image(draw, *effect);
    // An effect that throws is logged and the next one still runs. Passes it had already blitted
    // stay in the record.
    try {
      effect->OnRenderImage(image);
    } catch (...) {
      Log::Error("Exception in OnRenderImage of " + detail::DescribeComponent(effect.Get()) + ": " +
                 detail::DescribeException(std::current_exception()));
    }
  }
}

// Draws nothing itself: a call appends one pass with the material's names and properties as they
// are now, so two calls give two passes in call order.
void CameraImage::Blit(const Material& material) {
  RenderImagePass& pass = draw_.passes.emplace_back();
  pass.effectType = effect_.TypeName();
  pass.material = Ref<Material>(const_cast<Material*>(&material));
  pass.materialName = material.GetName();
  pass.shaderName = material.ShaderName();
  pass.properties = material.Properties();
}

// The reference points into the system and its contents change with the next MakeRecord; copy it
// to keep a frame.
const RenderFrameRecord& RenderRecordOf(World& world) { return world.System<RenderSystem>().Record(); }

}  // namespace engine
