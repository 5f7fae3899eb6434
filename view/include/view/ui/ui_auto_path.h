#pragma once
// UIAutoPath (a global component): moves its screen under the UI root's layer for its kind (once:
// while `bSet` stays set it is never moved again) and orders it at sibling index `uiLayer` on every
// enable; the engine clamps that index, so the default 100 puts the screen last, on top.
// Thread: main thread only.

#include "engine/core/component.h"

class UIAutoPath final : public engine::Component {
 public:
  // The values are the indices of UIAutoRoot::children.
  enum class UIType { BuildUI = 0, BasicUI, PageUI, TitleUI, PopupUI, TipsUI, LoadingUI, PerspectDUI };

  UIType uiType = UIType::BasicUI;
  int uiLayer = 100;
  bool bSet = false;
  bool useSelfCamera3D = false;

  void SetParent();

 protected:
  void Start() override;
  void OnEnable() override;
};
