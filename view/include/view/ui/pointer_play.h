#pragma once
// PointerPlay: what PlayAnimation and PlayAnimator share. A pointer event whose kind matches `trigger`
// (click, release, press) calls Play(direction) while CheckInteractable() holds. Start() fills the
// unset `selectable` from the object or its children; each subclass fills its own target there too.
//
// Not exported itself: scripts see its members through the two subclasses.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "view/ui/animation_direction.h"

namespace Vantor::View {

class PointerPlay : public engine::Component,
                    public engine::PointerUpHandler,
                    public engine::PointerClickHandler,
                    public engine::PointerDownHandler {
 public:
  enum class Trigger { OnClick = 0, OnUp = 1, OnDown = 2 };

  Trigger trigger = Trigger::OnClick;
  AnimationDirection direction = AnimationDirection::Forward;
  std::string stateName;
  engine::Ref<engine::Selectable> selectable;

  // The selectable's interactable flag; true without one.
  bool CheckInteractable() const;
  virtual void Play(int dir) = 0;

  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  void Fire(Trigger kind);
};

}  // namespace Vantor::View
