/*
 * Runs on/off switches, alone or in a group where turning one on turns the previous one off. A
 * click goes through OnClick to SetOn, which shows the matching object and, when turning on, tells
 * the group; the group then switches the old choice off, moves onIndex and reports. onIndex counts
 * from 1, and 0 means no choice.
 */
#include "view/ui/switch_button.h"

#include "engine/core/type_builder.h"

void SwitchButton::Awake() {
  if (!button) button = engine::Ref<engine::Button>(GetSceneObject()->GetComponent<engine::Button>());
  if (engine::Button* b = button.Get()) {
    engine::UIEvent<>& click = *b->GetOnClick();
    // Clearing first keeps one toggle per click if Awake runs again, and also drops listeners
    // added earlier.
    click.RemoveAllListeners();
    // The listener may outlive this component, so it holds a Ref and does nothing once that reads
    // null.
    engine::Ref<SwitchButton> self(this);
    click.AddListener([self] {
      if (SwitchButton* s = self.Get()) s->OnClick();
    });
  }
}

void SwitchButton::Start() {
  // A grouped switch takes its state from the group's UpdateGrpoup instead.
  if (!GetGroup()) SetOn(isOn);
}

// A grouped switch that is already on ignores the click, so clicking cannot leave the group with
// none chosen.
void SwitchButton::OnClick() {
  if (!GetGroup()) SetOn(!isOn);
  else if (!isOn) SetOn(true);
}

void SwitchButton::SetOn(bool on) {
  isOn = on;
  if (engine::SceneObject* off = normal.Get()) off->SetActive(!on);
  if (engine::SceneObject* lit = highlight.Get()) lit->SetActive(on);
  if (on) {
    if (ButtonGroup* g = GetGroup()) g->SetOnSwitch(this);
  }
  if (onValueChanged) onValueChanged(isOn);
}

void SwitchButton::SetGroup(ButtonGroup* b) { group_ = engine::Ref<engine::Component>(b); }

ButtonGroup* SwitchButton::GetGroup() const { return static_cast<ButtonGroup*>(group_.Get()); }

void ButtonGroup::Awake() {
  for (const auto& ref : buttonGroup)
    if (SwitchButton* s = ref.Get()) s->SetGroup(this);
  UpdateGrpoup();
}

void ButtonGroup::UpdateGrpoup() {
  // SetOn of the chosen switch calls SetOnSwitch, which finds it already at onIndex.
  for (std::size_t i = 0; i < buttonGroup.size(); ++i) {
    SwitchButton* s = buttonGroup[i].Get();
    if (!s) continue;
    const bool chosen = static_cast<int>(i) + 1 == onIndex;
    s->SetOn(chosen);
    if (chosen) Report();
  }
}

// Values above the size are ignored; 0 or less turns every switch off without a Report.
void ButtonGroup::SetOnIndex(int index) {
  if (index > static_cast<int>(buttonGroup.size())) return;
  onIndex = index;
  UpdateGrpoup();
}

void ButtonGroup::SetOnSwitch(SwitchButton* s) {
  SwitchButton* current = GetOnSwitch();
  if (s == current) return;
  // SetOn(false) does not itself call the group, which ends the recursion here; its onValueChanged
  // still sees the old onIndex.
  if (current) current->SetOn(false);
  for (std::size_t i = 0; i < buttonGroup.size(); ++i) {
    if (buttonGroup[i].Get() == s) {
      onIndex = static_cast<int>(i) + 1;
      break;
    }
  }
  Report();
}

SwitchButton* ButtonGroup::GetOnSwitch() const {
  if (onIndex < 1 || onIndex > static_cast<int>(buttonGroup.size())) return nullptr;
  return buttonGroup[static_cast<std::size_t>(onIndex - 1)].Get();
}

namespace Vantor::View {

void RegisterSwitchButton() {
  engine::ClassBuilder<SwitchButton>("SwitchButton")
      .Base<engine::Component>()
      .ContentField("isOn", &SwitchButton::isOn)
      .ContentField("normal", &SwitchButton::normal)
      .ContentField("highlight", &SwitchButton::highlight)
      .ContentField("button", &SwitchButton::button);
}

void RegisterButtonGroup() {
  engine::ClassBuilder<ButtonGroup>("ButtonGroup")
      .Base<engine::Component>()
      .Field("onIndex", &ButtonGroup::onIndex)
      .Field("buttonGroup", &ButtonGroup::buttonGroup)
      // The callback can only be set; reading it gives nil.
      .Property("updateFunc", [](ButtonGroup&) { return std::function<void(int)>(); },
                [](ButtonGroup& g, std::function<void(int)> fn) { g.updateFunc = std::move(fn); })
      .Method("SetOnIndex", &ButtonGroup::SetOnIndex)
      .Method("SetOnSwitch", &ButtonGroup::SetOnSwitch)
      .Method("GetOnSwitch", &ButtonGroup::GetOnSwitch);
}

}  // namespace Vantor::View
