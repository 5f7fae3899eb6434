#pragma once
// UIConfig (a global component): while its screen is enabled, the page frame (UILayoutManager) shows
// its layout group, background and title; disabling hides that background (when the frame still
// shows it) and clears the title.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

class UIConfig final : public engine::Component {
 public:
  engine::Ref<engine::Texture2D> specialBg;
  std::string titleName;

  int GetLayoutIndex() const { return _index; }
  void SetLayoutIndex(int index);
  void SetUIView();

  // Public so scripts run a screen's steps themselves.
  void OnEnable() override { SetUIView(); }
  void OnDisable() override;

 protected:
  void OnDestroy() override;

 private:
  int _index = 0;
};
