#pragma once
// UISliderStars (a global script class): a row of `starCount` stars filled up to `curStar`, copied from
// `starTemplate` (switched off in Awake). Each star is a ReferGameObjects holding "img_start_front"
// (switched on for reached stars), "anim" (a tween of the animation family, played when a partly
// reached star flashes) and, as reference number 1, the object whose image is filled.
//
// SetStarCount(value, count) makes or tears down stars until there are `count` (new ones are
// "star_<i>", at the template's local x and y, z 0, scale 1, off), clamps `value` to [0, count] and
// Refresh()es: stars below the count on, fronts on up to floor(value), the star at floor(value) filled
// by the fraction (fully, with its tween played, under autoFlash). Missing references are skipped.
// Destroying the component tears down every star and the template.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "foundation/scripting/refer_game_objects.h"

namespace Vantor::View {

class UISliderStars final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> starTemplate;
  std::vector<engine::Ref<ReferGameObjects>> starList;
  int starCount = 0;
  float curStar = 0.0f;
  bool autoFlash = false;

  void SetStarCount(float fCurStar, int nStarCount);
  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshStars(int n);
  void CreateStar(int index);
  void SetFill(int index, float amount);
};

}  // namespace Vantor::View
