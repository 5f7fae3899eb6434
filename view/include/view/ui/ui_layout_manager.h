#pragma once
// UILayoutManager (a global component): the shared page frame: its parts (`allObjects`), groups of
// parts to show, the title and a special background picture. The last one created is `Instance`.
// - SetGroup shows the group's parts and hides every other part; an index outside the groups logs an
//   error and changes nothing.
// - SetBg shows a background, fading it in (the picture's AlphaAnimation from frame 0) when the
//   picture changed, else at alpha 1; HideBg hides it only while it still shows that same picture, so
//   a screen hides only the background it set itself.
// - Titles go through Localization.fnGetvalue when the scripts set it, else show the key itself.
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "view/ui/t_raw_image.h"

class UILayoutManager final : public engine::Component {
 public:
  struct Group {
    std::vector<engine::Ref<engine::SceneObject>> showObjs;
  };

  std::vector<engine::Ref<engine::SceneObject>> allObjects;
  std::vector<std::shared_ptr<Group>> groups;
  engine::Ref<engine::Text> title;
  engine::Ref<Vantor::View::TRawImage> rimgSpecialBG;

  static engine::Ref<UILayoutManager>& Instance();

  void SetGroup(int index);
  void SetBg(engine::Texture2D* bg);
  void HideBg(engine::Texture2D* bg);
  void SetTitleName(const std::string& key);
  void ClearTitleUIName();
  void HideAll();

 protected:
  void Awake() override;
  void OnDisable() override;
};
