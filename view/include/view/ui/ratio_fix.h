#pragma once
// RatioFix: keeps its rectangle at a fixed aspect ratio inside its parent's rectangle, matching the
// parent's width, its height, both, or centring it (any other `solution` value). An aspect with a 0
// takes the picture's size from a TImage's sprite or a TRawImage's texture when made.
// Content sets its fields; scripts do not see them.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

class RatioFix final : public engine::Component {
 public:
  enum class MatchSolution { Width = 1, Height = 2, Both = 3 };

  static constexpr engine::Vector2 heightMin{0.5f, 0.0f};
  static constexpr engine::Vector2 heightMax{0.5f, 1.0f};
  static constexpr engine::Vector2 widthMin{0.0f, 0.5f};
  static constexpr engine::Vector2 widthMax{1.0f, 0.5f};

  MatchSolution solution = MatchSolution::Height;
  engine::Vector2 aspectRatio{0.0f, 0.0f};
  bool calculateInAwake = false;
  bool alwaysUpdate = false;
  engine::Ref<engine::RectTransform> scaleFollowObj;

  bool AspectReady() const { return aspectReady_; }
  void UpdateView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void FindRects();
  // Both parts non-zero: only then does the ratio size anything (0 would divide by zero).
  bool HasAspect() const { return aspectRatio.x != 0.0f && aspectRatio.y != 0.0f; }

  engine::Ref<engine::RectTransform> own_;
  engine::Ref<engine::RectTransform> parent_;
  bool aspectReady_ = false;
};

}  // namespace Vantor::View
