/*
 * Draws a rating as a row of stars copied from a template, with the fraction shown on one partly
 * filled star. SetStarCount works in a fixed order: RefreshStars grows or trims the row, the value
 * is clamped to the new count, and Refresh then sets visibility, animation and fill. The parts of
 * a star are looked up in its ReferGameObjects, where an entry may be a scene object or a
 * component.
 */
#include "view/ui/ui_slider_stars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "view/render/anim_trunk.h"

namespace Vantor::View {

namespace {

// A reference of a star as a scene object: the object itself, or the object of a component.
engine::SceneObject* ObjectOf(engine::Object* reference) {
  if (auto* object = dynamic_cast<engine::SceneObject*>(reference)) return object;
  if (auto* component = dynamic_cast<engine::Component*>(reference)) return component->GetSceneObject();
  return nullptr;
}

void SetActiveIfAny(engine::Object* reference, bool active) {
  if (engine::SceneObject* object = ObjectOf(reference)) object->SetActive(active);
}

// The "anim" entry may be the animation itself or something whose scene object carries one.
TrunkAnimation* TweenOf(const ReferGameObjects& star) {
  if (auto* tween = dynamic_cast<TrunkAnimation*>(star.Get("anim"))) return tween;
  engine::SceneObject* object = ObjectOf(star.Get("anim"));
  return object ? object->GetComponent<TrunkAnimation>() : nullptr;
}

void TearDown(ReferGameObjects& star, bool now) {
  star.Destroy();
  engine::World& world = star.GetSceneObject()->GetWorld();
  if (now)
    world.DestroyImmediate(star.GetSceneObject());
  else
    world.Destroy(star.GetSceneObject());
}

}  // namespace

void UISliderStars::Awake() {
  if (starTemplate) starTemplate->SetActive(false);
}

void UISliderStars::SetStarCount(float fCurStar, int nStarCount) {
  // A negative count would also give the std::clamp below an upper bound under its lower one.
  if (nStarCount < 0) throw engine::BindingError("UISliderStars.SetStarCount: star count " + std::to_string(nStarCount) + " is negative");
  RefreshStars(nStarCount);
  curStar = std::clamp(fCurStar, 0.0f, static_cast<float>(starCount));
  Refresh();
}

void UISliderStars::RefreshStars(int n) {
  std::erase_if(starList, [](const engine::Ref<ReferGameObjects>& star) { return !star; });
  // Set right after the dead references are dropped, because SetFill checks its index against
  // starCount.
  starCount = static_cast<int>(starList.size());
  // An earlier value may have left one star partly filled, and Refresh sets the fill of a single
  // star only, so the others must be full beforehand.
  for (int i = 0; i < starCount; ++i) SetFill(i, 1.0f);
  if (starCount == n) return;
  if (starCount < n) {
    for (int i = starCount; i < n; ++i) CreateStar(i);
  } else {
    // Runs from the back, so erasing a star does not shift those still to be visited.
    for (int i = starCount - 1; i >= n; --i) {
      TearDown(*starList[static_cast<std::size_t>(i)], true);
      starList.erase(starList.begin() + i);
    }
  }
  starCount = n;
}

void UISliderStars::CreateStar(int index) {
  if (!starTemplate) throw engine::BindingError("UISliderStars.SetStarCount: starTemplate is not set");
  engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(starTemplate.Get(), GetTransform());
  engine::Transform* t = copy->GetTransform();
  const engine::Vector3 at = t->GetLocalPosition();
  t->SetLocalPosition(engine::Vector3{at.x, at.y, 0.0f});
  t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
  copy->SetName("star_" + std::to_string(index));
  // The copy stays hidden until Refresh decides which stars to show.
  copy->SetActive(false);
  starList.emplace_back(copy->GetComponent<ReferGameObjects>());
}

void UISliderStars::Refresh() {
  // For 2.5 of 4 stars, k is 2 and p is 0.5: stars 0 to 2 show their front and star 2 is half
  // filled. At 4 of 4, k is 4, which is past the row, and SetFill ignores it.
  const int k = static_cast<int>(std::floor(curStar));
  for (int idx = 0; idx < static_cast<int>(starList.size()); ++idx) {
    ReferGameObjects* star = starList[static_cast<std::size_t>(idx)].Get();
    if (!star) continue;
    star->GetSceneObject()->SetActive(idx < starCount);
    // Stops each star's animation first, so one that flashed for an earlier value does not go on
    // playing.
    if (TrunkAnimation* tween = TweenOf(*star)) tween->Stop();
    SetActiveIfAny(star->Get("img_start_front"), idx <= k);
  }
  float p = curStar - static_cast<float>(k);
  // With autoFlash the fractional star plays its animation at full fill instead of showing the
  // fraction.
  if (autoFlash && p > 0.0f && k >= 0 && k < static_cast<int>(starList.size()) && starList[static_cast<std::size_t>(k)]) {
    ReferGameObjects& star = *starList[static_cast<std::size_t>(k)];
    SetActiveIfAny(star.Get("img_start_front"), true);
    if (TrunkAnimation* tween = TweenOf(star)) tween->Play();
    p = 1.0f;
  }
  SetFill(k, p);
}

void UISliderStars::SetFill(int index, float amount) {
  if (index < 0 || index >= starCount || index >= static_cast<int>(starList.size())) return;
  ReferGameObjects* star = starList[static_cast<std::size_t>(index)].Get();
  engine::SceneObject* target = star ? ObjectOf(star->Get(1)) : nullptr;
  if (auto* image = target ? target->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(amount);
}

void UISliderStars::OnDestroy() {
  for (const engine::Ref<ReferGameObjects>& star : starList)
    if (star) TearDown(*star, false);
  starList.clear();
  // The template is destroyed along with the row, so it must not be shared with another component.
  if (starTemplate) GetSceneObject()->GetWorld().Destroy(starTemplate.Get());
}

void RegisterUISliderStars() {
  using S = UISliderStars;
  engine::ClassBuilder<S>("UISliderStars")
      .Base<engine::Component>()
      .Field("starTemplate", &S::starTemplate)
      .Field("starList", &S::starList)
      .Field("starCount", &S::starCount)
      .Field("curStar", &S::curStar)
      .Field("autoFlash", &S::autoFlash)
      .Method("SetStarCount", &S::SetStarCount)
      .Method("Refresh", &S::Refresh);
}

}  // namespace Vantor::View
