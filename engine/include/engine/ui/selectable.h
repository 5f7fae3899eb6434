#pragma once
// engine::Selectable: the base of the UI controls: interactable or not, and a state (normal,
// highlighted, pressed, selected, disabled) that follows the pointer and the selection.
//
// State: disabled while not interactable; else pressed while a pointer that went down on it is down;
// else selected while it is the event system's selected object; else highlighted while a pointer is
// over it; else normal.
//
// Transition: each change of state is recorded (LastTransition()): the state, and what the transition
// chose for it: the tint (the state's colour of `colors` times the colour multiplier) for ColorTint,
// the sprite of `spriteState` for SpriteSwap (null for normal: the image's own), the trigger name for
// Animation. Nothing is drawn or played from it: the record is what the draw record and scripts read.
//
// Hooks a subclass may replace: the pointer and selection handlers (OnPointerDown, OnPointerUp,
// OnPointerEnter, OnPointerExit, OnSelect, OnDeselect), OnEnable / OnDisable and DoStateTransition.
// The handlers only keep the state; the event system itself selects on a press (event_system.h). A
// replacement that skips the base handler leaves the state where it was.
//
// interactable: setting it re-evaluates the state; turning it off while selected clears the
// selection. IsInteractable() is the flag (canvas group flags are not consulted).
//
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:

  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  struct TransitionRecord {
    SelectionState state = SelectionState::Normal;
    Transition transition = Transition::None;
    Color tint;
    Ref<Sprite> sprite;
    std::string trigger;
    bool instant = true;
    int count = 0;  // transitions so far
  };

  Selectable();

  virtual bool GetInteractable() const { return interactable_; }
  virtual void SetInteractable(bool value);
  bool IsInteractable() const { return interactable_; }

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  // The graphic the transition is for; the Graphic on the same object when left unset at Awake.
  Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  SelectionState CurrentSelectionState() const;
  const TransitionRecord& LastTransition() const { return last_; }
  bool IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && pointerDown_; }
  bool IsHighlighted() const { return IsActiveAndEnabled() && IsInteractable() && pointerInside_; }
  // Makes this object the current event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Records the transition to `state` (see above).
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Records a transition when the state differs from the last one recorded.
  void EvaluateAndTransition(bool instant = false);

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool hasSelection_ = false;
  Ref<Graphic> targetGraphic_;
  TransitionRecord last_;
};

// Register ColorBlock, SpriteState (values) and Selectable (base Component). Need Color, Sprite,
// Graphic and the event data registered first.
void RegisterSelectable();

}  // namespace engine
