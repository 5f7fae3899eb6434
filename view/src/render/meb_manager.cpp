// The process-wide table of environment batches (meb_manager.h).

#include "view/render/meb_manager.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "view/render/map_env_build_renderer.h"
#include "view/render/meb_inner_renderer.h"

namespace Vantor::View {
namespace {

// Weak entries: a batch goes with its scene while the table lives for the process.
std::unordered_map<int, engine::Ref<MEBInnerRenderer>>& Map() {
  static std::unordered_map<int, engine::Ref<MEBInnerRenderer>> map;
  return map;
}

engine::World* WorldOf(MEBInnerRenderer* batch) { return &batch->GetSceneObject()->GetWorld(); }

// The entry goes before the object, so a lookup made during the destruction cannot return the
// dying batch.
void DestroyBatch(int key, MEBInnerRenderer* batch) {
  Map().erase(key);
  WorldOf(batch)->Destroy(batch->GetSceneObject());
}

}  // namespace

// Returns the atlas's live batch or builds one, so repeated calls for one atlas share a batch. The
// key is the atlas's instance ID.
MEBInnerRenderer* MEBManager::CreateOne(Atlas* atlas) {
  if (!atlas) {
    engine::Log::Error("_MEBManager.CreateOne: no atlas");
    return nullptr;
  }
  const int key = atlas->GetInstanceID();
  auto& map = Map();
  if (auto it = map.find(key); it != map.end()) {
    // An entry can outlive its batch. A dead one is erased here and a fresh batch takes its key.
    if (MEBInnerRenderer* live = it->second.Get()) return live;
    map.erase(it);
  }
  engine::SceneObject* object = atlas->GetSceneObject()->GetWorld().CreateObject("Dynamic_MEBInnerRenderer_" + std::to_string(key));
  auto* batch = object->AddComponent<MEBInnerRenderer>();
  // Set before Init, which uses the key in resource names. OnDestroy later passes it to Forget.
  batch->key = key;
  batch->Init(atlas);
  map[key] = batch;
  return batch;
}

void MEBManager::AddSprite(MapEnvBuildRenderer* sprite) {
  if (!sprite || !sprite->atlas) return;
  if (MEBInnerRenderer* batch = CreateOne(sprite->atlas.Get())) batch->AddSprite(sprite);
}

// Looks the batch up with Find instead of CreateOne, so a removal never builds one. When the last
// piece leaves, the batch object is destroyed as well.
void MEBManager::RemoveSprite(MapEnvBuildRenderer* sprite) {
  if (!sprite || !sprite->atlas) return;
  const int key = sprite->atlas->GetInstanceID();
  MEBInnerRenderer* batch = Find(key);
  if (!batch) return;
  batch->RemoveSprite(sprite);
  if (batch->children.empty()) DestroyBatch(key, batch);
}

void MEBManager::UpdateSprite(MapEnvBuildRenderer* sprite) {
  if (!sprite) return;
  if (!sprite->atlas) {
    engine::Log::Warning("atlas missing " + sprite->GetSceneObject()->GetName());
    return;
  }
  // Only marks the batch; the geometry is regenerated in its LateUpdate. The sprite is not added
  // here, so a batch created by this call starts empty.
  if (MEBInnerRenderer* batch = CreateOne(sprite->atlas.Get())) batch->markRebuild = true;
}

// Destroys the batch only if it holds no pieces; an unknown key or a batch in use is left alone.
void MEBManager::ClearRender(int key) {
  MEBInnerRenderer* batch = Find(key);
  if (batch && batch->children.empty()) DestroyBatch(key, batch);
}

// Moves only batches still on the "Default" layer, so one whose atlas named another layer keeps
// it. Asking for "Default" itself would change nothing and returns at once.
void MEBManager::SetRendererLayers(const std::string& rLayerName) {
  if (rLayerName == "Default") return;
  for (auto& [key, ref] : Map()) {
    MEBInnerRenderer* batch = ref.Get();
    if (!batch) continue;
    engine::SceneObject* object = batch->GetSceneObject();
    engine::World& world = object->GetWorld();
    if (world.LayerToName(object->GetLayer()) != "Default") continue;
    const int layer = world.NameToLayer(rLayerName);
    // An unknown name ends the whole pass, so the error is logged once and not for each batch.
    if (layer < 0) {
      engine::Log::Error("_MEBManager.SetRendererLayers: no layer named \"" + rLayerName + "\"");
      return;
    }
    object->SetLayer(layer);
  }
}

// Null covers both an unknown key and an entry whose batch has died.
MEBInnerRenderer* MEBManager::Find(int key) {
  const auto it = Map().find(key);
  return it == Map().end() ? nullptr : it->second.Get();
}

// Called from the batch's OnDestroy. An entry that already points to another live batch under the
// same key stays. So does that of a batch destroyed with pieces still in it, which CreateOne
// replaces on the next request.
void MEBManager::Forget(int key, const MEBInnerRenderer* batch) {
  const auto it = Map().find(key);
  // The entry may already read as dead while its batch is being destroyed.
  if (it == Map().end() || (it->second && it->second.Get() != batch)) return;
  if (batch->children.empty()) Map().erase(it);
}

// Empties the table only; the batch objects are not destroyed.
void MEBManager::ResetForTests() { Map().clear(); }

void RegisterMEBManager() {
  using T = MEBManager;
  engine::ClassBuilder<T>("_MEBManager")
      .Static("CreateOne", &T::CreateOne)
      .Static("AddSprite", &T::AddSprite)
      .Static("RemoveSprite", &T::RemoveSprite)
      .Static("UpdateSprite", &T::UpdateSprite)
      .Static("ClearRender", &T::ClearRender)
      .Static("SetRendererLayers", &T::SetRendererLayers);
}

}  // namespace Vantor::View
