#pragma once
// TLayout: stacks the rectangles of its registered TLayoutItems along one axis (top to bottom or left
// to right); each item gets a fixed length (forceSize, times its scale along the axis) or a share of
// what the fixed ones leave, by weight (percent), or an equal share when no item has a weight.
// Marks are cheap: the layout lays out once in its LateUpdate however often it was marked; only a
// change of `dir` lays out at once.
// Items are held by Ref: a destroyed item reads as null and is dropped at the next rebuild.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor::View {

class TLayoutItem;

enum class TLayoutDirection { Horizontal = 0, Vertical = 1 };

class TLayout final : public engine::Component {
 public:
  bool shouldRebuild = true;
  std::vector<engine::Ref<TLayoutItem>> items;  // sorted by sortIndex

  TLayoutDirection GetDir() const { return dir_; }
  void SetDir(TLayoutDirection value);

  // No duplicate check (an item removes itself before it registers again).
  void AddChild(TLayoutItem* item);
  void RemoveChild(TLayoutItem* item);
  // Ascending sortIndex; items with equal indices keep their order.
  void Sort();
  void MarkAsRebuild() { shouldRebuild = true; }
  void Rebuild();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { MarkAsRebuild(); }

 private:
  TLayoutDirection dir_ = TLayoutDirection::Vertical;
};

class TLayoutItem : public engine::Component {
 public:
  float shouldSize = 0.0f;  // the length given at the last rebuild
  engine::Ref<TLayout> parent;
  bool isEnable = false;
  bool isBeforeChanged = false;

  float GetForceSize() const { return forceSize_; }
  void SetForceSize(float value);
  float GetPercent() const { return percent_; }
  void SetPercent(float value);
  float GetSortIndex() const { return sortIndex_; }
  void SetSortIndex(float value);

  // The rebuild resets a weight at or below 0 to 0.
  void ResetPercent() { percent_ = 0.0f; }

  // Has the registered layout sort and mark for a rebuild.
  void UpdateParent();
  // Leaves its layout, then registers with the nearest TLayout on this object or above (anchors and
  // pivot set to the top-left corner).
  virtual void FindParent();
  virtual void RemoveFromParent();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBeforeTransformParentChanged() override;
  void OnTransformParentChanged() override;

 private:
  void Set(float& field, float value);

  float forceSize_ = 0.0f;
  float percent_ = 0.0f;
  float sortIndex_ = 0.0f;
};

}  // namespace Vantor::View
