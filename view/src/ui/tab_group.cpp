/*
 * Turns the children of one transform into mutually exclusive tabs. Awake collects a TabBtn per
 * child and points each child's button at SetCurIdx, which checks the index and lets SelectFunc
 * restyle the tabs and then pass the index to onTabBtn. Indices count from 1 throughout.
 */
#include "view/ui/tab_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "view/text/t_text_style_manager.h"
#include "view/ui/t_button.h"

void TabBtn::SetStyle(int style) {
  if (Vantor::View::TText* text = targetText.Get()) Vantor::View::TTextStyleManager::SetStyle(style, text);
}

void TabBtn::SetSelect(bool isOn) {
  // The selected tab's button is made non-interactable, and becomes interactable again when
  // another tab is selected.
  if (TButton* button = GetSceneObject()->GetComponent<TButton>()) button->SetInteractable(!isOn);
  SetStyle(isOn ? selectStyle : unSelectStyle);
}

void TabGroup::Awake() {
  const engine::Transform* own = GetTransform();
  const std::size_t count = own->ChildCount();
  childRefs.assign(count, {});
  engine::Ref<TabGroup> self(this);
  for (std::size_t k = 0; k < count; ++k) {
    engine::SceneObject* child = own->GetChild(k)->GetSceneObject();
    // Stored even when the child has no TabBtn, so that entry k keeps matching child k; SelectFunc
    // skips the empty ones.
    childRefs[k] = engine::Ref<TabBtn>(child->GetComponent<TabBtn>());
    TButton* button = child->GetComponent<TButton>();
    if (!button) continue;
    engine::UIEvent<>& click = *button->GetOnClick();
    // Listeners attached to the click before this point are dropped.
    click.RemoveAllListeners();
    const int position = static_cast<int>(k) + 1;
    click.AddListener([self, position] {
      if (TabGroup* group = self.Get()) group->SetCurIdx(position);
    });
  }
  SetCurIdx(1);
}

void TabGroup::SetCurIdx(int value) {
  // Out-of-range values leave the selection as it is, so the initial SetCurIdx(1) does nothing on
  // a group without children.
  if (value <= 0 || value > static_cast<int>(GetTransform()->ChildCount())) return;
  _index = value;
  SelectFunc(value);
}

void TabGroup::SelectFunc(int idx) {
  for (std::size_t i = 0; i < childRefs.size(); ++i) {
    if (TabBtn* tab = childRefs[i].Get()) tab->SetSelect(static_cast<int>(i) + 1 == idx);
  }
  if (onTabBtn) onTabBtn(idx);
}

namespace Vantor::View {

void RegisterTabBtn() {
  engine::ClassBuilder<TabBtn>("TabBtn")
      .Base<engine::Component>()
      .ContentField("targetText", &TabBtn::targetText)
      .ContentField("selectStyle", &TabBtn::selectStyle)
      .ContentField("unSelectStyle", &TabBtn::unSelectStyle);
}

void RegisterTabGroup() {
  engine::ClassBuilder<TabGroup>("TabGroup")
      .Base<engine::Component>()
      .Property("curIdx", &TabGroup::GetCurIdx, &TabGroup::SetCurIdx)
      // The callback can only be set; reading it gives nil.
      .Property("onTabBtn", [](TabGroup&) { return std::function<void(int)>(); },
                [](TabGroup& g, std::function<void(int)> fn) { g.onTabBtn = std::move(fn); });
}

}  // namespace Vantor::View
