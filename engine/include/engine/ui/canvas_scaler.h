#pragma once
// engine::CanvasScaler: sets the scale factor of the canvas on its object from the screen size.
//
// - ConstantPixelSize: the canvas takes `scaleFactor` as it is.
// - ScaleWithScreenSize: the canvas is scaled so that a screen of `referenceResolution` pixels would
//   show it at scale 1. With MatchWidthOrHeight the factor is taken in log space,
//   2^lerp(log2(width / refWidth), log2(height / refHeight), matchWidthOrHeight), so a match of 0
//   follows the width, 1 the height, and 0.5 gives the geometric mean; Expand takes the smaller
//   ratio (the whole reference fits), Shrink the larger.
// The scaler applies itself when enabled, when a setting changes, and at the start of every UI stage
// (the screen may have changed size). It acts on root screen-space canvases only; a world-space
// canvas keeps its own factor. Disabling it returns the canvas to scale factor 1.
//
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas;

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode GetUiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  float GetScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  Vector2 GetReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  float GetMatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value);

  // The factor for a screen of that size (see above). A zero or negative reference gives 1.
  float ScaleFactorFor(const Vector2& screen) const;
  // Applies the factor to the canvas on this object now.
  void Handle();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Canvas* TargetCanvas() const;

  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
