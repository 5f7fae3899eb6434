/*
 * Keeps one shared map from names to RectTransforms, so that an object can be found by name. Awake
 * falls back to the scene object's name when guideName is empty. RegisterSelf chooses a key and
 * remembers it in selfkey, which UnRegisterSelf later erases.
 */
#include "view/ui/guide_helper.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"

std::map<std::string, engine::Ref<engine::RectTransform>>& GuideHelper::dicBtns() {
  // Being local to the function, the map is built on first use and does not depend on the
  // initialisation order of other statics.
  static std::map<std::string, engine::Ref<engine::RectTransform>> registry;
  return registry;
}

void GuideHelper::Awake() {
  if (guideName.empty()) guideName = GetSceneObject()->GetName();
}

void GuideHelper::RegisterSelf() {
  auto& registry = dicBtns();
  std::string key = guideName;
  if (!forceSingle) {
    // Counts up until a key is free: with Play and Play1 taken, the next Play becomes Play2.
    for (int n = 1; registry.contains(key); ++n) key = guideName + std::to_string(n);
  }
  selfkey = key;
  auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
  if (!rect) return;
  // With forceSingle the search above is skipped, and the newest registration replaces an earlier
  // one of the same name.
  if (!registry.contains(key) || forceSingle) registry[key] = engine::Ref<engine::RectTransform>(rect);
}

void GuideHelper::UnRegisterSelf() {
  if (!selfkey.empty()) dicBtns().erase(selfkey);
}

void GuideHelper::AddKey(const std::string& key, engine::RectTransform* rect) {
  dicBtns()[key] = engine::Ref<engine::RectTransform>(rect);
}

void GuideHelper::RemoveKey(const std::string& key) { dicBtns().erase(key); }

engine::RectTransform* GuideHelper::Find(const std::string& name) {
  const auto& registry = dicBtns();
  const auto found = registry.find(name);
  // An unknown name gives null, and find adds no entry as operator[] would.
  return found == registry.end() ? nullptr : found->second.Get();
}

namespace Vantor::View {

void RegisterGuideHelper() {
  engine::ClassBuilder<GuideHelper>("GuideHelper")
      .Base<engine::Component>()
      .Field("guideName", &GuideHelper::guideName)
      .Field("forceSingle", &GuideHelper::forceSingle)
      .Field("selfkey", &GuideHelper::selfkey)
      .Method("RegisterSelf", &GuideHelper::RegisterSelf)
      .Method("UnRegisterSelf", &GuideHelper::UnRegisterSelf)
      .Method("AddKey", &GuideHelper::AddKey)
      .Static("RemoveKey", &GuideHelper::RemoveKey)
      .Static("Find", &GuideHelper::Find);
}

}  // namespace Vantor::View
