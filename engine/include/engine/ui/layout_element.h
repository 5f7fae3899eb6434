#pragma once
// engine::LayoutElement: sizes set by hand for its object's rectangle, over what the object's graphics
// answer (layout_interfaces.h).
//
// Every size starts at -1 ("no say"); the priority at 1, above the graphics' 0, so a size set here
// overrides theirs while an unset one leaves them the say. ignoreLayout asks the layout groups above
// to leave the rectangle out. A change of a value marks the layout, as do enabling, disabling and a
// parent change (the old parent's layout before it, the new one's after).
//
// Not final: a screen's own element may derive from it (its setters are virtual).
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool GetIgnoreLayout() const override { return ignoreLayout_; }
  virtual void SetIgnoreLayout(bool value);

  // Nothing to work out: the answers are the values set.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

  float GetMinWidth() const override { return minWidth_; }
  float GetPreferredWidth() const override { return preferredWidth_; }
  float GetFlexibleWidth() const override { return flexibleWidth_; }
  float GetMinHeight() const override { return minHeight_; }
  float GetPreferredHeight() const override { return preferredHeight_; }
  float GetFlexibleHeight() const override { return flexibleHeight_; }
  int GetLayoutPriority() const override { return layoutPriority_; }

  virtual void SetMinWidth(float value);
  virtual void SetPreferredWidth(float value);
  virtual void SetFlexibleWidth(float value);
  virtual void SetMinHeight(float value);
  virtual void SetPreferredHeight(float value);
  virtual void SetFlexibleHeight(float value);
  virtual void SetLayoutPriority(int value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnBeforeTransformParentChanged() override;
  void OnTransformParentChanged() override;

 private:
  template <class T>
  void Change(T& slot, T value);

  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;
};

}  // namespace engine
