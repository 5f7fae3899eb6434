/*
 * Moves a UI object under the UIAutoRoot layer that belongs to its uiType. OnEnable and Start both
 * call SetParent while bSet is false, so an attempt that failed for lack of a root or layer is
 * repeated at the next of these calls.
 */
#include "view/ui/ui_auto_path.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "view/ui/ui_auto_root.h"

namespace {

// ORDER UIType
constexpr std::array<const char*, 8> kTypeNames = {"BuildUI", "BasicUI",  "PageUI",    "TitleUI",
                                                  "PopupUI", "TipsUI",   "LoadingUI", "PerspectDUI"};

}  // namespace

void UIAutoPath::SetParent() {
  UIAutoRoot* root = UIAutoRoot::instance().Get();
  if (!root) {
    engine::Log::Warning("UIAutoPath.instance is null");
    return;
  }
  // The enum value is used directly as the index into the root's layers, so the order of UIType
  // and of the root's children must agree.
  const int kind = static_cast<int>(uiType);
  engine::SceneObject* layer = root->GetLayerById(kind);
  if (!layer) {
    const bool named = kind >= 0 && kind < static_cast<int>(kTypeNames.size());
    // The temporary string behind c_str() lives until the whole Warning call ends, so the pointer
    // stays valid.
    engine::Log::Warning(std::string("UIAutoPath.Layer ") + (named ? kTypeNames[static_cast<std::size_t>(kind)] : std::to_string(kind).c_str()) +
                         " is null");
    return;
  }
  GetTransform()->SetParent(layer->GetTransform(), false);
  bSet = true;
  // The root's 3D camera is switched off when this UI uses its own.
  if (uiType == UIType::PerspectDUI) root->Update3DCameraEnable(!useSelfCamera3D);
}

void UIAutoPath::Start() {
  if (!bSet) SetParent();
}

void UIAutoPath::OnEnable() {
  if (!bSet) SetParent();
  // Comes after the reparenting because the index counts among the children of the new parent.
  GetTransform()->SetSiblingIndex(uiLayer);
}

namespace Vantor::View {

void RegisterUIAutoPath() {
  engine::EnumBuilder<UIAutoPath::UIType>("UIAutoPath.UIType")
      .Value("BuildUI", UIAutoPath::UIType::BuildUI)
      .Value("BasicUI", UIAutoPath::UIType::BasicUI)
      .Value("PageUI", UIAutoPath::UIType::PageUI)
      .Value("TitleUI", UIAutoPath::UIType::TitleUI)
      .Value("PopupUI", UIAutoPath::UIType::PopupUI)
      .Value("TipsUI", UIAutoPath::UIType::TipsUI)
      .Value("LoadingUI", UIAutoPath::UIType::LoadingUI)
      .Value("PerspectDUI", UIAutoPath::UIType::PerspectDUI);
  engine::ClassBuilder<UIAutoPath>("UIAutoPath")
      .Base<engine::Component>()
      .Field("uiType", &UIAutoPath::uiType)
      .Field("uiLayer", &UIAutoPath::uiLayer)
      .Field("bSet", &UIAutoPath::bSet)
      .Field("useSelfCamera3D", &UIAutoPath::useSelfCamera3D)
      .Method("SetParent", &UIAutoPath::SetParent);
}

}  // namespace Vantor::View
