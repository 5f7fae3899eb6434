#include "foundation/time/tick_manager.h"

#include <algorithm>

#include "engine/core/persistent_service.h"

namespace {

// Never destroyed, so that an ITick that dies during static destruction can still take itself off.
std::vector<ITick*>& TickList() {
  static auto* const list = new std::vector<ITick*>();
  return *list;
}

// An ordinary object: it goes with its scene, and the next AddTick makes a new one.
engine::PersistentService<TickManager>& Service() {
  static engine::PersistentService<TickManager> service("TickManager", {.sceneLoads = engine::SceneLoads::Destroy});
  return service;
}

}  // namespace

ITick::~ITick() { TickManager::RemoveTick(this); }

void TickManager::AddTick(ITick* tick) {
  if (tick == nullptr) return;
  instance();
  std::vector<ITick*>& list = TickList();
  if (std::find(list.begin(), list.end(), tick) == list.end()) list.push_back(tick);
}

void TickManager::RemoveTick(ITick* tick) {
  std::vector<ITick*>& list = TickList();
  auto found = std::find(list.begin(), list.end(), tick);
  if (found != list.end()) list.erase(found);
}

void TickManager::Clear() { TickList().clear(); }

TickManager* TickManager::instance() { return Service().Get(); }

const std::vector<ITick*>& TickManager::ticks() { return TickList(); }

void TickManager::Awake() {
  TickList().clear();
  Service().Claim(this);
}

void TickManager::Update() {
  std::vector<ITick*>& list = TickList();
  // By index, re-reading the size: ticks may add or remove entries during the pass.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Tick();
}

void TickManager::OnDestroy() {
  TickList().clear();
  Service().Release(this);
}
