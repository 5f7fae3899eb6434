/*
 * Sizes a rect from its parent's rect, keeping the proportions held in aspectRatio. Awake finds
 * the two rects and, if no aspect is set, tries to read one from the graphic's picture; UpdateView
 * then does the layout. That layout runs from Awake or OnEnable depending on calculateInAwake, and
 * again each frame when alwaysUpdate is set.
 */
#include "view/ui/ratio_fix.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"
#include "view/ui/t_image.h"
#include "view/ui/t_raw_image.h"

namespace Vantor::View {

namespace {

using Axis = engine::RectTransform::Axis;

// The picture's size in pixels, or nothing when the graphic shows none.
bool PictureSize(const engine::Graphic& graphic, engine::Vector2& size) {
  // A TImage without a sprite falls through to false; the raw image branch is tried only when the
  // graphic is not a TImage.
  if (const auto* image = dynamic_cast<const TImage*>(&graphic)) {
    if (const engine::Sprite* sprite = image->GetSprite()) {
      size = {sprite->GetRect().width, sprite->GetRect().height};
      return true;
    }
  } else if (const auto* raw = dynamic_cast<const TRawImage*>(&graphic)) {
    if (const engine::Texture2D* texture = raw->GetTexture()) {
      size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
      return true;
    }
  }
  return false;
}

}  // namespace

void RatioFix::FindRects() {
  own_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
  parent_ = engine::Ref<engine::RectTransform>(engine::RectTransform::As(GetTransform()->GetParent()));
}

void RatioFix::Awake() {
  FindRects();
  if (!HasAspect()) {
    // A graphic that shows no picture leaves aspectReady_ false, so UpdateView then sets only the
    // axis copied from the parent.
    if (const auto* graphic = GetSceneObject()->GetComponent<engine::Graphic>()) {
      engine::Vector2 size;
      if (PictureSize(*graphic, size)) {
        aspectRatio = size;
        aspectReady_ = true;
      }
      return;
    }
  }
  aspectReady_ = true;
  if (calculateInAwake) UpdateView();
}

void RatioFix::OnEnable() {
  if (!calculateInAwake) UpdateView();
}

void RatioFix::Update() {
  if (!alwaysUpdate) return;
  // The rects are looked up again on each pass, so a change of parent is picked up.
  FindRects();
  UpdateView();
}

void RatioFix::UpdateView() {
  engine::RectTransform* own = own_.Get();
  const engine::RectTransform* parent = parent_.Get();
  if (!own) return;
  if (!parent) {
    engine::Log::Warning(GetSceneObject()->GetName() + "'s parent don't has Component RectTransform,Failed to update view!");
    return;
  }
  const engine::Rect p = parent->GetRect();
  // Guards the divisions by an aspect component below.
  const bool sized = aspectReady_ && HasAspect();
  switch (solution) {
    case MatchSolution::Width:
      own->SetAnchorMin(widthMin);
      own->SetAnchorMax(widthMax);
      own->SetSizeWithCurrentAnchors(Axis::Horizontal, p.width);
      // A parent 400 wide with an aspect of 16 by 9 gives a height of 400 * 9 / 16 = 225.
      if (sized) own->SetSizeWithCurrentAnchors(Axis::Vertical, p.width * aspectRatio.y / aspectRatio.x);
      break;
    case MatchSolution::Height:
      own->SetAnchorMin(heightMin);
      own->SetAnchorMax(heightMax);
      own->SetSizeWithCurrentAnchors(Axis::Vertical, p.height);
      // The mirror case: a parent 300 high with an aspect of 4 by 3 gives a width of 300 * 4 / 3 =
      // 400.
      if (sized) own->SetSizeWithCurrentAnchors(Axis::Horizontal, p.height * aspectRatio.x / aspectRatio.y);
      break;
    case MatchSolution::Both:
      own->SetAnchorMin({0.0f, 0.0f});
      own->SetAnchorMax({1.0f, 1.0f});
      own->SetSizeWithCurrentAnchors(Axis::Vertical, p.height);
      own->SetSizeWithCurrentAnchors(Axis::Horizontal, p.width);
      break;
    // Any other solution centres the rect in its parent and leaves its size alone.
    default:
      own->SetAnchorMin({0.5f, 0.5f});
      own->SetAnchorMax({0.5f, 0.5f});
      own->SetAnchoredPosition({0.0f, 0.0f});
      break;
  }
  // Runs after the switch because it needs the new size. With aspectRatio 100 by 100 and an own
  // rect of 200 by 100, the follower is scaled to (2, 1, 1).
  if (engine::RectTransform* follower = scaleFollowObj.Get(); follower && HasAspect()) {
    const engine::Rect r = own->GetRect();
    follower->SetLocalScale({r.width / aspectRatio.x, r.height / aspectRatio.y, 1.0f});
  }
}

void RegisterRatioFix() {
  using T = RatioFix;
  engine::ClassBuilder<T>("RatioFix")
      .Base<engine::Component>()
      .Enum<T::MatchSolution>("MatchSolution", {{"Width", T::MatchSolution::Width},
                                                 {"Height", T::MatchSolution::Height},
                                                 {"Both", T::MatchSolution::Both}})
      .ContentField("solution", &T::solution)
      .ContentField("aspectRatio", &T::aspectRatio)
      .ContentField("calculateInAwake", &T::calculateInAwake)
      .ContentField("alwaysUpdate", &T::alwaysUpdate)
      .ContentField("scaleFollowObj", &T::scaleFollowObj);
}

}  // namespace Vantor::View
