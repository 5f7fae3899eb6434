/*
 * Hands one screen's stored layout index, background and title to the shared UILayoutManager, and
 * takes the background and title back when the component is disabled. The manager is looked up on
 * each use, and without one the index just waits in _index until SetUIView applies it.
 */
#include "view/ui/ui_config.h"

#include "engine/core/type_builder.h"
#include "view/ui/ui_layout_manager.h"

void UIConfig::SetLayoutIndex(int index) {
  _index = index;
  if (UILayoutManager* manager = UILayoutManager::Instance().Get()) manager->SetGroup(_index);
}

void UIConfig::SetUIView() {
  UILayoutManager* manager = UILayoutManager::Instance().Get();
  if (!manager) return;
  manager->SetGroup(_index);
  manager->SetBg(specialBg.Get());
  manager->SetTitleName(titleName);
}

void UIConfig::OnDisable() {
  UILayoutManager* manager = UILayoutManager::Instance().Get();
  if (!manager) return;
  manager->HideBg(specialBg.Get());
  manager->ClearTitleUIName();
}

// Withdraws the background only while it is still this screen's texture, because HideBg ignores a
// texture that is no longer on show.
void UIConfig::OnDestroy() {
  if (UILayoutManager* manager = UILayoutManager::Instance().Get()) manager->HideBg(specialBg.Get());
}

namespace Vantor::View {

void RegisterUIConfig() {
  engine::ClassBuilder<UIConfig>("UIConfig")
      .Base<engine::Component>()
      .Field("specialBg", &UIConfig::specialBg)
      .Field("titleName", &UIConfig::titleName)
      .Property("layoutIndex", &UIConfig::GetLayoutIndex, &UIConfig::SetLayoutIndex)
      .Method("SetUIView", &UIConfig::SetUIView)
      .Method("OnEnable", &UIConfig::OnEnable)
      .Method("OnDisable", &UIConfig::OnDisable);
}

}  // namespace Vantor::View
