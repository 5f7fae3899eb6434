#pragma once
// TabBtn and TabGroup (global): tabs made from the children of the group's object. The selected tab
// is not clickable (its TButton is not interactable) and its label takes `selectStyle`; the others
// take `unSelectStyle` (text style numbers, TTextStyleManager).
// - TabGroup, when it wakes: one entry of childRefs per child (the child's TabBtn, or none); each
//   child's TButton gets one click listener (earlier ones removed) that sets curIdx to the child's
//   1-based position; then curIdx = 1.
// - curIdx: values outside 1..child count are ignored; any other value, the current one included,
//   selects (SelectFunc) and calls onTabBtn with it.
// Thread: main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "view/text/t_text.h"

class TabBtn final : public engine::Component {
 public:
  engine::Ref<Vantor::View::TText> targetText;
  int selectStyle = 0;
  int unSelectStyle = 0;

  void SetStyle(int style);
  void SetSelect(bool isOn);
};

class TabGroup final : public engine::Component {
 public:
  std::function<void(int)> onTabBtn;
  std::vector<engine::Ref<TabBtn>> childRefs;

  int GetCurIdx() const { return _index; }
  void SetCurIdx(int value);
  void SelectFunc(int idx);

 protected:
  void Awake() override;

 private:
  int _index = 1;
};
