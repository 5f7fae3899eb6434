#pragma once
// engine::CanvasGroup: settings shared by everything below its object. Its alpha multiplies the alpha
// of every graphic at or below it (the draw record applies it); groups nest by multiplying, up to and
// including the first one that ignores its parent groups. Only active and enabled groups count, one
// per object (the first).
// `interactable` and `blocksRaycasts` are kept for the event system.
//
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

class CanvasGroup final : public Component, public AlphaTarget {
 public:
  float GetAlpha() const override { return alpha_; }
  // Clamped to [0, 1].
  void SetAlpha(float alpha) override;
  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool GetBlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // The product of the groups' alphas at and above `t` (see above); 1 without groups.
  static float AlphaAt(const Transform& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
