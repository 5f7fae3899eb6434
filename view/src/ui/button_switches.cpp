/*
 * Carries out the visible changes of the button switches: sprite swaps through an ImageExtension,
 * text styles chosen by id, and scale tweens. The text switch extends ButtonSwitch's Awake and
 * OnDestroy with a second listener for the button's warning event. The functions at the end
 * register the fields that content fills in.
 */
#include "view/ui/button_switches.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/tween/tween.h"
#include "view/text/t_text_style_manager.h"

using Vantor::View::TText;

void ButtonImageSwitch::ShowSprite(const std::string& name) {
  if (!image || name.empty()) return;
  // The extension is added on first use and kept in ie, so later names go through the same
  // component, which can drop a load that is out of date.
  if (!ie) {
    ie = engine::Ref<ImageExtension>(GetSceneObject()->AddComponent<ImageExtension>());
    if (ie) ie->relativeImage = image;
  }
  if (ImageExtension* ext = ie.Get()) ext->SetSpriteName(name);
}

void ButtonTextColorSwitch::Style(const engine::Ref<TText>& text, int id) {
  if (TText* t = text.Get()) Vantor::View::TTextStyleManager::SetStyle(id, t);
}

void ButtonTextColorSwitch::Awake() {
  // The base Awake has to run first: it fills btn, which the warning listener below is attached
  // to.
  ButtonSwitch::Awake();
  // Saved before the warning listener exists, so a warning that ends later can restore this id.
  if (const TText* w = warningTarget.Get()) warningTarget_oldid = w->fontStyleID;
  if (TButton* b = btn.Get()) {
    engine::Ref<ButtonTextColorSwitch> self(this);
    warningListener_ = b->warningChanged->AddListener([self](bool on) {
      if (ButtonTextColorSwitch* s = self.Get()) s->WarningChanged(on);
    });
  }
}

void ButtonTextColorSwitch::OnDestroy() {
  if (TButton* b = btn.Get()) b->warningChanged->RemoveListener(warningListener_);
  ButtonSwitch::OnDestroy();
}

// With a warningTarget, that text alone takes the warning style. Without one, target takes it, or
// takes the disable style if the button is not interactable. When the warning ends, the saved id
// goes back to warningTarget, if there is one, and the normal state is shown.
void ButtonTextColorSwitch::WarningChanged(bool on) {
  if (!on) {
    if (warningTarget) Style(warningTarget, warningTarget_oldid);
    Show(State::Normal);
    return;
  }
  if (warningTarget) {
    Style(warningTarget, warning);
    Show(State::Normal);
  } else {
    Style(target, Interactable() ? warning : disable);
  }
}

void ButtonScale::TweenTo(const engine::Vector3& scale) {
  if (engine::SceneObject* t = Target()) engine::Tween::Scale(t, scale, time);
}

void ButtonScale::SnapBack() {
  engine::SceneObject* t = Target();
  if (!t) return;
  // A tween still running would go on writing the scale after the reset, so it is cancelled first.
  engine::Tween::Cancel(t);
  t->GetTransform()->SetLocalScale(from);
}

namespace Vantor::View {

// Content sets the switches' fields; scripts see none of them.
void RegisterButtonColorSwitch() {
  engine::ClassBuilder<ButtonColorSwitch>("ButtonColorSwitch")
      .Base<engine::Component>()
      .ContentField("target", &ButtonColorSwitch::target)
      .ContentField("normal", &ButtonColorSwitch::normal)
      .ContentField("down", &ButtonColorSwitch::down)
      .ContentField("disable", &ButtonColorSwitch::disable);
}

void RegisterButtonImageSwitch() {
  engine::ClassBuilder<ButtonImageSwitch>("ButtonImageSwitch")
      .Base<engine::Component>()
      .ContentField("image", &ButtonImageSwitch::image)
      .ContentField("normal", &ButtonImageSwitch::normal)
      .ContentField("down", &ButtonImageSwitch::down)
      .ContentField("disable", &ButtonImageSwitch::disable);
}

void RegisterButtonTextColorSwitch() {
  engine::ClassBuilder<ButtonTextColorSwitch>("ButtonTextColorSwitch")
      .Base<engine::Component>()
      .ContentField("target", &ButtonTextColorSwitch::target)
      .ContentField("warningTarget", &ButtonTextColorSwitch::warningTarget)
      .ContentField("normal", &ButtonTextColorSwitch::normal)
      .ContentField("down", &ButtonTextColorSwitch::down)
      .ContentField("disable", &ButtonTextColorSwitch::disable)
      .ContentField("warning", &ButtonTextColorSwitch::warning);
}

void RegisterButtonScale() {
  engine::ClassBuilder<ButtonScale>("ButtonScale")
      .Base<engine::Component>()
      .ContentField("from", &ButtonScale::from)
      .ContentField("to", &ButtonScale::to)
      .ContentField("time", &ButtonScale::time)
      .ContentField("target", &ButtonScale::target);
}

}  // namespace Vantor::View
