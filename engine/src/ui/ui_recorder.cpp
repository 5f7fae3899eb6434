// UiRecorder: the incremental draw record.
//
// A gather (rare: something structural changed) lists the canvases with their own draw list and
// their graphics, moving each surviving item over from the previous record so that its buffers and
// stamps are kept. A refresh (every frame) compares each item's stamps with its graphic and redoes
// only what is out of date: the canvas-space vertices when the mesh or the placement changed, the
// group alpha when a group changed, the material and texture when the material was rebuilt. While
// nothing moved and no group changed, only the items of rebuilt graphics can be out of date, so only
// those are visited; the UI stage's rebuilds refresh the items of unmoved graphics as they go.

#include "ui/ui_recorder.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_format.h"
#include "ui/ui_system.h"

namespace engine {

namespace {

// Whether the object holds a canvas that draws its own list (so its subtree is not this canvas's).
bool StartsOwnList(const SceneObject& object) {
  for (const Canvas* canvas : object.GetComponents<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->SortingCanvas() == canvas) return true;
  return false;
}

void CollectGraphics(const Transform& t, bool isTop, std::vector<Graphic*>& out) {
  const SceneObject& object = *t.GetSceneObject();
  if (!object.ActiveInHierarchy() || (!isTop && StartsOwnList(object))) return;
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->IsActiveAndEnabled()) out.push_back(graphic);
  for (const Transform* child : t.Children()) CollectGraphics(*child, false, out);
}

// The depth that orders canvases of one sorting order: their camera's, an overlay above every camera.
float DepthOf(const Canvas& canvas) {
  const Camera* camera = canvas.ScreenCamera();
  return camera ? camera->depth : std::numeric_limits<float>::infinity();
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->GetSortingOrder() != b->GetSortingOrder()) return a->GetSortingOrder() < b->GetSortingOrder();
  return DepthOf(*a) < DepthOf(*b);
}

}  // namespace

void UiRecorder::Update(World& world, const UiSystem& system) {
  record_.frame = world.GetTime().FrameCount();
  record_.screenWidth = world.Facts().screenWidth;
  record_.screenHeight = world.Facts().screenHeight;
  const bool structureChanged = hierarchyVersion_ != world.HierarchyVersion() ||
                                canvasVersion_ != system.CanvasVersion() ||
                                graphicsVersion_ != system.GraphicsVersion() || !OrderHolds();
  const bool groupsChanged = structureChanged || groupsVersion_ != system.GroupsVersion();
  // A move anywhere may have moved any item; otherwise only rebuilt graphics changed theirs.
  const std::uint64_t placement = Transform::LatestWorldVersion();
  const bool walkAll = groupsChanged || placementVersion_ != placement;
  if (structureChanged) Gather(system);
  hierarchyVersion_ = world.HierarchyVersion();
  canvasVersion_ = system.CanvasVersion();
  graphicsVersion_ = system.GraphicsVersion();
  groupsVersion_ = system.GroupsVersion();
  if (walkAll) {
    for (std::size_t c = 0; c < record_.canvases.size(); ++c) {
      UICanvasDraw& draw = record_.canvases[c];
      CanvasState& state = states_[c];
      if (!RefreshCanvas(draw, state)) continue;
      CanvasSpace space(draw.canvasToWorld);
      for (std::size_t i = 0; i < draw.items.size(); ++i) RefreshItem(draw.items[i], state.stamps[i], space, groupsChanged);
    }
    // A gather may have moved the listed items: their flags were cleared by the walk.
    outOfDate_.clear();
  } else {
    for (std::size_t c = 0; c < record_.canvases.size(); ++c) RefreshCanvas(record_.canvases[c], states_[c]);
    for (const ItemSlot& slot : outOfDate_) {
      UICanvasDraw& draw = record_.canvases[slot.canvas];
      Stamp& stamp = states_[slot.canvas].stamps[slot.item];
      stamp.listed = false;
      if (!states_[slot.canvas].canvas) continue;
      CanvasSpace space(draw.canvasToWorld);
      RefreshItem(draw.items[slot.item], stamp, space, false);
    }
    outOfDate_.clear();
  }
  // Only now: the refreshes above compare with the placement of the last refresh.
  placementVersion_ = placement;
}

void UiRecorder::ItemOutOfDate(Graphic& graphic, bool refreshNow) {
  const std::size_t c = graphic.recordCanvas_, i = graphic.recordItem_;
  // A graphic the record does not hold (or holds elsewhere since a gather) comes with the next gather.
  if (c >= states_.size() || i >= states_[c].stamps.size()) return;
  Stamp& stamp = states_[c].stamps[i];
  if (stamp.listed || !stamp.graphic.Refers(&graphic)) return;
  // Not moved since its last refresh, its matrix to canvas space still holds: refreshed now, while its
  // new mesh is still in the cache. A later move or group change this frame is seen by Update as usual.
  if (refreshNow && !stamp.fresh && states_[c].canvas && !MovedSinceRefresh(stamp)) {
    CanvasSpace space(record_.canvases[c].canvasToWorld);  // not inverted: the kept matrix serves
    RefreshLiveItem(record_.canvases[c].items[i], stamp, graphic, space, false);
    return;
  }
  stamp.listed = true;
  outOfDate_.push_back({c, i});
}

bool UiRecorder::MovedSinceRefresh(const Stamp& stamp) const {
  // While nothing anywhere moved since the last refresh, every refreshed item is where it was (its
  // transform need not be visited).
  return Transform::LatestWorldVersion() != placementVersion_ && stamp.placement != stamp.transform->WorldVersion();
}

const Matrix4x4& UiRecorder::CanvasSpace::WorldToCanvas() {
  if (!worldToCanvas_) worldToCanvas_ = canvasToWorld_.inverse();
  return *worldToCanvas_;
}

bool UiRecorder::OrderHolds() const {
  // A camera's depth is a plain field: a change of it shows only here.
  for (std::size_t i = 1; i < states_.size(); ++i) {
    const Canvas* before = states_[i - 1].canvas.Get();
    const Canvas* after = states_[i].canvas.Get();
    if (!before || !after || DrawsBefore(after, before)) return false;
  }
  return true;
}

void UiRecorder::Gather(const UiSystem& system) {
  // Canvases with a list of their own, in drawing order.
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : system.Canvases())
    if (Canvas* canvas = ref.Get(); canvas && canvas->SortingCanvas() == canvas) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(), DrawsBefore);

  std::vector<UICanvasDraw> oldDraws = std::move(record_.canvases);
  std::vector<CanvasState> oldStates = std::move(states_);
  record_.canvases.clear();
  states_.clear();
  for (Canvas* canvas : canvases) {
    UICanvasDraw draw;
    CanvasState state;
    UICanvasDraw spareDraw;
    CanvasState spareState;
    UICanvasDraw* oldDraw = &spareDraw;
    CanvasState* oldState = &spareState;
    for (std::size_t i = 0; i < oldStates.size(); ++i)
      if (oldStates[i].canvas.Get() == canvas) {
        oldDraw = &oldDraws[i];
        oldState = &oldStates[i];
        break;
      }
    GatherItems(*canvas, draw, state, *oldDraw, *oldState);
    record_.canvases.push_back(std::move(draw));
    states_.push_back(std::move(state));
  }
}

void UiRecorder::GatherItems(Canvas& canvas, UICanvasDraw& draw, CanvasState& state, UICanvasDraw& oldDraw,
                             CanvasState& oldState) {
  draw.path = ui_format::PathOf(canvas.GetTransform());
  draw.canvasId = canvas.GetInstanceID();
  state.canvas = Ref<Canvas>(&canvas);
  found_.clear();
  CollectGraphics(*canvas.GetTransform(), true, found_);

  std::unordered_map<InstanceId, std::size_t> oldIndex;
  for (std::size_t i = 0; i < oldState.stamps.size(); ++i)
    if (const Graphic* g = oldState.stamps[i].graphic.Get()) oldIndex.emplace(g->GetInstanceID(), i);
  draw.items.reserve(found_.size());
  state.stamps.reserve(found_.size());
  for (Graphic* graphic : found_) {
    graphic->recordCanvas_ = states_.size();
    graphic->recordItem_ = draw.items.size();
    auto it = oldIndex.find(graphic->GetInstanceID());
    if (it != oldIndex.end()) {
      draw.items.push_back(std::move(oldDraw.items[it->second]));
      state.stamps.push_back(std::move(oldState.stamps[it->second]));
    } else {
      draw.items.emplace_back();
      state.stamps.push_back(Stamp{Ref<Graphic>(graphic), graphic->GetTransform()});
    }
    UIDrawItem& item = draw.items.back();
    item.path = ui_format::PathOf(graphic->GetTransform());
    item.graphicId = graphic->GetInstanceID();
    item.graphicType = graphic->TypeName();
  }
}

bool UiRecorder::RefreshCanvas(UICanvasDraw& draw, const CanvasState& state) {
  const Canvas* canvas = state.canvas.Get();
  if (!canvas) return false;
  const Canvas* root = canvas->RootCanvas();
  draw.renderMode = root->GetRenderMode();
  draw.sortingOrder = canvas->GetSortingOrder();
  draw.scaleFactor = canvas->GetScaleFactor();
  draw.camera = Ref<Camera>(canvas->ScreenCamera());
  draw.canvasToWorld = canvas->GetTransform()->GetLocalToWorldMatrix();
  return true;
}

void UiRecorder::RefreshItem(UIDrawItem& item, Stamp& stamp, CanvasSpace& space, bool groupsChanged) {
  stamp.listed = false;
  if (Graphic* graphic = stamp.graphic.Get()) RefreshLiveItem(item, stamp, *graphic, space, groupsChanged);
}

void UiRecorder::RefreshLiveItem(UIDrawItem& item, Stamp& stamp, Graphic& graphic, CanvasSpace& space,
                                 bool groupsChanged) {
  const Transform* t = stamp.transform;
  const bool moved = stamp.fresh || MovedSinceRefresh(stamp);
  // A mark made here is acted on in the next frame's rebuilds.
  if (moved && !stamp.fresh) graphic.CheckPixelGridAfterMove();
  const bool meshOut = moved || stamp.mesh != graphic.MeshVersion();
  if (meshOut) {
    // The canvas is an ancestor: its moves change the graphic's world version too.
    if (moved) stamp.toCanvas = space.WorldToCanvas() * t->GetLocalToWorldMatrix();
    const Matrix4x4& toCanvas = stamp.toCanvas;
    const UIMesh& mesh = graphic.GetMesh();
    // Copied and taken to canvas space in one pass.
    item.vertices.resize(mesh.vertices.size());
    for (std::size_t k = 0; k < mesh.vertices.size(); ++k) {
      UIVertex& v = item.vertices[k];
      v = mesh.vertices[k];
      v.position = toCanvas.MultiplyPoint3x4(v.position);
    }
    item.indices.assign(mesh.indices.begin(), mesh.indices.end());
    stamp.mesh = graphic.MeshVersion();
    if (moved) stamp.placement = t->WorldVersion();
  }
  // Group alphas change only with the groups or the hierarchy (and a fresh item comes with a gather).
  if (groupsChanged) item.groupAlpha = CanvasGroup::AlphaAt(*t);
  if (meshOut || groupsChanged) {
    item.color = graphic.GetColor();
    item.color.a *= item.groupAlpha;
  }
  if (stamp.fresh || stamp.material != graphic.MaterialVersion()) {
    // Rebound only when they differ: a rebuilt material is mostly the same one.
    if (Material* material = graphic.GetMaterial(); !item.material.Refers(material)) item.material = Ref<Material>(material);
    if (Texture2D* texture = graphic.GetMainTexture(); !item.texture.Refers(texture)) item.texture = Ref<Texture2D>(texture);
    stamp.material = graphic.MaterialVersion();
  }
  stamp.fresh = false;
}

const UIFrameRecord& UIDrawRecordOf(World& world) { return world.System<UiSystem>().Recorder().Record(); }

}  // namespace engine
