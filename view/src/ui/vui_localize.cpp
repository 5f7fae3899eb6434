/*
 * Shows the localized string for a key on the graphic of the same scene object. OnLocalize looks
 * the key up and hands the result to SetValue, which writes it into a Text or sets it as the name
 * of an Image's sprite. Start and OnEnable trigger the lookup, and scripts can call it by name.
 */
#include "view/ui/vui_localize.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/text/localization.h"

namespace Vantor {

void VuiLocalize::SetValue(const std::string& value) {
  // An empty value leaves the graphic as it is instead of blanking it.
  if (value.empty()) return;
  auto* graphic = GetSceneObject()->GetComponent<engine::MaskableGraphic>();
  if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
    text->SetText(value);
  } else if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
    if (engine::Sprite* sprite = image->GetSprite()) sprite->SetName(value);
  }
}

void VuiLocalize::OnLocalize() {
  // An empty key is filled from the label's current text. It then stays filled, so later calls
  // still look up the original key after SetText has replaced the label.
  if (key.empty()) {
    if (auto* text = GetSceneObject()->GetComponent<engine::Text>()) key = text->GetText();
  }
  if (!key.empty()) SetValue(Localization::Get(key));
}

void VuiLocalize::Start() {
  mStarted = true;
  OnLocalize();
}

void VuiLocalize::OnEnable() {
  // An enable that comes before Start does nothing, since Start runs the first lookup itself;
  // later enables refresh the text.
  if (mStarted) OnLocalize();
}

namespace View {

void RegisterVuiLocalize() {
  engine::ClassBuilder<VuiLocalize>("Vantor.VuiLocalize")
      .Base<engine::Component>()
      .Field("key", &VuiLocalize::key)
      .Property("value", [](VuiLocalize&) { return std::string(); }, &VuiLocalize::SetValue)
      .Method("OnLocalize", &VuiLocalize::OnLocalize);
}

}  // namespace View

}  // namespace Vantor
