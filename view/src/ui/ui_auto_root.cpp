/*
 * Keeps the current UI root and hands out its layers by index. Awake registers the component in
 * instance(), where UIAutoPath looks it up, and OnDestroy clears it.
 */
#include "view/ui/ui_auto_root.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "view/ui/ui_layout_manager.h"

engine::Ref<UIAutoRoot>& UIAutoRoot::instance() {
  static engine::Ref<UIAutoRoot> root;
  return root;
}

// Returns null for an index out of range, so callers have to check the result.
engine::SceneObject* UIAutoRoot::GetLayerById(int i) const {
  if (i < 0 || i >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(i)].Get();
}

void UIAutoRoot::Update3DCameraEnable(bool bEnable) {
  if (engine::Camera* camera = camera3d.Get()) camera->SetEnabled(bEnable);
}

void UIAutoRoot::ResetPageUI() {
  engine::SceneObject* page = pageui_root.Get();
  UILayoutManager* manager = page ? page->GetComponent<UILayoutManager>() : nullptr;
  UILayoutManager* current = UILayoutManager::Instance().Get();
  // Selects the last group, counted on the current manager but set on the page's own: 3 groups
  // give index 2.
  if (manager && current) manager->SetGroup(static_cast<int>(current->groups.size()) - 1);
}

void UIAutoRoot::Awake() {
  if (instance()) engine::Log::Warning("ui root must only one");
  // A second root triggers the warning and still takes over.
  instance() = engine::Ref<UIAutoRoot>(this);
}

void UIAutoRoot::OnDestroy() {
  // Tested so that destroying a replaced root does not clear the newer one.
  if (instance().Get() == this) instance() = {};
}

namespace Vantor::View {

void RegisterUIAutoRoot() {
  engine::ClassBuilder<UIAutoRoot>("UIAutoRoot")
      .Base<engine::Component>()
      .Field("children", &UIAutoRoot::children)
      .Field("pageui_root", &UIAutoRoot::pageui_root)
      .Field("camera3d", &UIAutoRoot::camera3d)
      .StaticProperty("instance", [] { return UIAutoRoot::instance(); })
      .Method("GetLayerById", &UIAutoRoot::GetLayerById)
      .Method("Update3DCameraEnable", &UIAutoRoot::Update3DCameraEnable)
      .Method("ResetPageUI", &UIAutoRoot::ResetPageUI);
}

}  // namespace Vantor::View
