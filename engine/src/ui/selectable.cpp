// engine::Selectable: the state of a control and the record of its transitions.

#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

Color TintFor(const ColorBlock& colors, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  Color c = colors.normalColor;
  switch (state) {
    case S::Normal: c = colors.normalColor; break;
    case S::Highlighted: c = colors.highlightedColor; break;
    case S::Pressed: c = colors.pressedColor; break;
    case S::Selected: c = colors.selectedColor; break;
    case S::Disabled: c = colors.disabledColor; break;
  }
  return c * colors.colorMultiplier;
}

Sprite* SpriteFor(const SpriteState& sprites, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  switch (state) {
    case S::Normal: return nullptr;
    case S::Highlighted: return sprites.highlightedSprite.Get();
    case S::Pressed: return sprites.pressedSprite.Get();
    case S::Selected: return sprites.selectedSprite.Get();
    case S::Disabled: return sprites.disabledSprite.Get();
  }
  return nullptr;
}

const std::string& TriggerFor(const AnimationTriggers& triggers, Selectable::SelectionState state) {
  using S = Selectable::SelectionState;
  switch (state) {
    case S::Normal: return triggers.normalTrigger;
    case S::Highlighted: return triggers.highlightedTrigger;
    case S::Pressed: return triggers.pressedTrigger;
    case S::Selected: return triggers.selectedTrigger;
    case S::Disabled: return triggers.disabledTrigger;
  }
  return triggers.normalTrigger;
}

}  // namespace

Selectable::Selectable() = default;

void Selectable::SetInteractable(bool value) {
  if (value == interactable_) return;
  interactable_ = value;
  if (!value && GetSceneObject())
    if (EventSystem* system = EventSystem::Current();
        system && system->GetCurrentSelectedGameObject() == GetSceneObject())
      system->SetSelectedGameObject(nullptr);
  EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::Current(); system && !system->AlreadySelecting())
    system->SetSelectedGameObject(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(GetSceneObject()->GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  const EventSystem* system = EventSystem::Current();
  hasSelection_ = system && system->GetCurrentSelectedGameObject() == GetSceneObject();
  DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = hasSelection_ = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!GetSceneObject() || !IsActiveAndEnabled()) return;
  const SelectionState state = CurrentSelectionState();
  if (last_.count > 0 && state == last_.state) return;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  last_.state = state;
  last_.transition = transition;
  last_.instant = instant;
  last_.tint = transition == Transition::ColorTint ? TintFor(colors, state) : Color::white;
  last_.sprite = Ref<Sprite>(transition == Transition::SpriteSwap ? SpriteFor(spriteState, state) : nullptr);
  last_.trigger = transition == Transition::Animation ? TriggerFor(animationTriggers, state) : std::string();
  ++last_.count;
}

void RegisterSelectable() {
  if (ClassOfOrNull<Selectable>()) return;
  ClassBuilder<ColorBlock>("ColorBlock", ClassKind::Value)
      .Constructor<>()
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  ClassBuilder<SpriteState>("SpriteState", ClassKind::Value)
      .Constructor<>()
      .Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
  using S = Selectable;
  using State = S::SelectionState;
  ClassBuilder<S>("Selectable")
      .Base<Component>()
      .Property("interactable", &S::GetInteractable, &S::SetInteractable)
      .Field("transition", &S::transition)
      .Field("colors", &S::colors)
      .Field("spriteState", &S::spriteState)
      .Property("targetGraphic", &S::GetTargetGraphic, &S::SetTargetGraphic)
      .Property("currentSelectionState", &S::CurrentSelectionState)
      .Property("transitionState", [](const S& s) { return s.LastTransition().state; })
      .Property("transitionColor", [](const S& s) { return s.LastTransition().tint; })
      .Property("transitionSprite", [](const S& s) { return s.LastTransition().sprite.Get(); })
      .Property("transitionTrigger", [](const S& s) { return s.LastTransition().trigger; })
      .Method("IsInteractable", &S::IsInteractable)
      .Method("IsPressed", &S::IsPressed)
      .Method("IsHighlighted", &S::IsHighlighted)
      .Method("Select", &S::Select)
      .Method("OnPointerDown", &S::OnPointerDown)
      .Method("OnPointerUp", &S::OnPointerUp)
      .Method("OnPointerEnter", &S::OnPointerEnter)
      .Method("OnPointerExit", &S::OnPointerExit)
      .Method("OnSelect", &S::OnSelect)
      .Method("OnDeselect", &S::OnDeselect)
      .Enum<S::Transition>("Transition", {{"None", S::Transition::None},
                                          {"ColorTint", S::Transition::ColorTint},
                                          {"SpriteSwap", S::Transition::SpriteSwap},
                                          {"Animation", S::Transition::Animation}})
      .Enum<State>("SelectionState", {{"Normal", State::Normal},
                                      {"Highlighted", State::Highlighted},
                                      {"Pressed", State::Pressed},
                                      {"Selected", State::Selected},
                                      {"Disabled", State::Disabled}});
}

}  // namespace engine
