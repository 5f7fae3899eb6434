/*
 * Switches between groups of scene objects and shows one shared background picture and one title.
 * Awake publishes the component through Instance(), whose reference is empty before that, so
 * callers must test it. The background belongs to whoever's texture is on show: SetBg installs a
 * texture, and HideBg acts only if its argument is still that texture, so a screen that closes
 * late cannot remove the background of the next one.
 */
#include "view/ui/ui_layout_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "script/call_reported.h"
#include "view/render/anim_alpha.h"
#include "view/ui/localization.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetGroupAlpha(engine::SceneObject* object, float alpha) {
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace

engine::Ref<UILayoutManager>& UILayoutManager::Instance() {
  static engine::Ref<UILayoutManager> manager;
  return manager;
}

void UILayoutManager::Awake() {
  Instance() = engine::Ref<UILayoutManager>(this);
  HideAll();
}

void UILayoutManager::HideAll() {
  for (const auto& object : allObjects) SetActive(object, false);
}

// A bad index or an empty group entry is logged and leaves the present layout as it is. Group
// members should also be listed in allObjects, because only objects in that list are ever hidden
// here or in HideAll.
void UILayoutManager::SetGroup(int index) {
  if (index < 0 || index >= static_cast<int>(groups.size()) || !groups[static_cast<std::size_t>(index)]) {
    engine::Log::Error("Please set right index of layout!");
    return;
  }
  const auto& shown = groups[static_cast<std::size_t>(index)]->showObjs;
  for (const auto& object : shown) SetActive(object, true);
  for (const auto& object : allObjects) {
    // Members of the new group are skipped instead of hidden and shown again, so an object shared
    // by both layouts stays active throughout.
    if (std::find(shown.begin(), shown.end(), object) == shown.end()) SetActive(object, false);
  }
}

void UILayoutManager::SetBg(engine::Texture2D* bg) {
  Vantor::View::TRawImage* picture = rimgSpecialBG.Get();
  if (!picture) return;
  // Has to be read before SetTexture overwrites the old texture.
  const bool changed = picture->GetTexture() != bg;
  picture->SetTexture(bg);
  if (!bg) {
    // The picture's texture is already null at this point, so passing null gets through the
    // comparison in HideBg.
    HideBg(nullptr);
    return;
  }
  engine::SceneObject* object = picture->GetSceneObject();
  object->SetActive(true);
  auto* fade = object->GetComponent<Vantor::View::AlphaAnimation>();
  // Only a different texture fades in. Otherwise alpha goes straight to 1, which also undoes the 0
  // that HideBg leaves behind.
  if (changed && fade) {
    fade->Play(0.0f);
  } else {
    SetGroupAlpha(object, 1.0f);
  }
}

void UILayoutManager::HideBg(engine::Texture2D* bg) {
  Vantor::View::TRawImage* picture = rimgSpecialBG.Get();
  if (!picture || picture->GetTexture() != bg) return;
  picture->SetTexture(nullptr);
  picture->GetSceneObject()->SetActive(false);
  SetGroupAlpha(picture->GetSceneObject(), 0.0f);
}

// The key is translated by the Lua lookup function, or shown as it is when no function is set. An
// empty key or a failed call keeps the previous title; blanking it is the job of ClearTitleUIName.
void UILayoutManager::SetTitleName(const std::string& key) {
  engine::Text* text = title.Get();
  if (key.empty() || !text) return;
  const script::LuaFunction& fn = Localization::fnGetvalue();
  std::string shown = key;
  if (fn && !script::CallReported([&] { shown = fn.Invoke<std::string>(key); })) return;
  text->SetText(shown);
}

void UILayoutManager::ClearTitleUIName() {
  if (engine::Text* text = title.Get()) text->SetText("");
}

void UILayoutManager::OnDisable() {
  if (Vantor::View::TRawImage* picture = rimgSpecialBG.Get()) HideBg(picture->GetTexture());
}

namespace Vantor::View {

void RegisterUILayoutManager() {
  engine::ClassBuilder<UILayoutManager::Group>("UILayoutManager.Group")
      .Constructor<>()
      .ContentField("showObjs", &UILayoutManager::Group::showObjs);
  engine::ClassBuilder<UILayoutManager>("UILayoutManager")
      .Base<engine::Component>()
      .Field("allObjects", &UILayoutManager::allObjects)
      .Field("groups", &UILayoutManager::groups)
      .Field("title", &UILayoutManager::title)
      .Field("rimgSpecialBG", &UILayoutManager::rimgSpecialBG)
      .StaticProperty("Instance", [] { return UILayoutManager::Instance(); })
      .Method("SetGroup", &UILayoutManager::SetGroup)
      .Method("SetBg", &UILayoutManager::SetBg)
      .Method("HideBg", &UILayoutManager::HideBg)
      .Method("SetTitleName", &UILayoutManager::SetTitleName)
      .Method("ClearTitleUIName", &UILayoutManager::ClearTitleUIName)
      .Method("HideAll", &UILayoutManager::HideAll);
}

}  // namespace Vantor::View
