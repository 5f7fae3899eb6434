/*
 * Asks a list of texts to redraw when a colour marker changes, and registers ButtonStyle, TSlider
 * and TToggle with the engine. Start fills the list, and Update compares colorChanged with
 * lastColorChange to decide whether to act.
 */
#include "view/ui/button_style.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "view/ui/t_value_controls.h"

void ButtonStyle::Start() {
  // Texts set in content are kept; the children are searched only when the list is empty.
  if (!texts.empty()) return;
  for (engine::Text* text : GetSceneObject()->GetComponentsInChildren<engine::Text>()) texts.emplace_back(text);
}

void ButtonStyle::Update() {
  // With no texts the change is not recorded, so it is still pending once the list has entries.
  if (colorChanged == lastColorChange || texts.empty()) return;
  lastColorChange = colorChanged;
  for (const engine::Ref<engine::Text>& ref : texts) {
    // The engine skips a colour equal to the current one, so the refresh is asked for directly.
    if (engine::Text* text = ref.Get()) text->SetVerticesDirty();
  }
}

namespace Vantor::View {

void RegisterButtonStyle() {
  engine::ClassBuilder<ButtonStyle>("ButtonStyle")
      .Base<engine::Component>()
      .ContentField("colorChanged", &ButtonStyle::colorChanged)
      .ContentField("lastColorChange", &ButtonStyle::lastColorChange)
      .ContentField("texts", &ButtonStyle::texts);
}

void RegisterTSlider() { engine::ClassBuilder<TSlider>("TSlider").Base<engine::Slider>(); }

void RegisterTToggle() { engine::ClassBuilder<TToggle>("TToggle").Base<engine::Toggle>(); }

}  // namespace Vantor::View
