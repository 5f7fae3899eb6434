#pragma once
// SwitchButton and ButtonGroup (global): two-state buttons that show a `normal` object while off and
// a `highlight` object while on. Alone a switch toggles on each click; in a group the switches are
// radio buttons. The group holds the selection (`onIndex`, 1-based; 0 or less: none) and the
// switches only mirror it.
// - SwitchButton: when it wakes it takes the button of its own object when none is set and makes its
//   own click handler that button's only click listener. Started without a group it shows isOn.
//   SetOn stores the state, shows normal / highlight, tells its group when turned on, then calls
//   onValueChanged.
// - ButtonGroup: when it wakes it links every switch of `buttonGroup` to itself and updates them
//   (UpdateGrpoup: switch p is on exactly when p == onIndex; then updateFunc(onIndex) for the chosen
//   one). SetOnIndex takes indices up to the switch count (0 and below turn every switch off);
//   SetOnSwitch moves the selection to a switch (a switch not in the list keeps onIndex but still
//   calls updateFunc). Writing onIndex directly changes no switch.
// Thread: main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

class ButtonGroup;

class SwitchButton final : public engine::Component {
 public:
  bool isOn = false;
  engine::Ref<engine::SceneObject> normal;
  engine::Ref<engine::SceneObject> highlight;
  engine::Ref<engine::Button> button;
  std::function<void(bool)> onValueChanged;

  void SetOn(bool on);
  void SetGroup(ButtonGroup* b);
  // Null when it has none (or its group is gone).
  ButtonGroup* GetGroup() const;
  void OnClick();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A Ref needs a complete class; the group is declared below.
  engine::Ref<engine::Component> group_;
};

class ButtonGroup final : public engine::Component {
 public:
  int onIndex = 1;
  std::vector<engine::Ref<SwitchButton>> buttonGroup;
  std::function<void(int)> updateFunc;

  void UpdateGrpoup();
  void SetOnIndex(int index);
  void SetOnSwitch(SwitchButton* s);
  // The switch at onIndex, or null when onIndex is outside 1..count.
  SwitchButton* GetOnSwitch() const;

 protected:
  void Awake() override;

 private:
  void Report() const {
    if (updateFunc) updateFunc(onIndex);
  }
};
