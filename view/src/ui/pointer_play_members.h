/*
 * Adds the fields and methods common to pointer-play classes to the builder of a concrete class P.
 */
#pragma once
// The script members PlayAnimation and PlayAnimator share, declared once for both builders.

#include "engine/core/type_builder.h"
#include "view/ui/pointer_play.h"

namespace Vantor::View {

template <class P>
engine::ClassBuilder<P>& AddPointerPlayMembers(engine::ClassBuilder<P>& builder) {
  using Event = engine::PointerEventData;
  // Returns the same builder, so a caller can go on chaining its own members; the lambdas take P&,
  // so calls resolve on the concrete class.
  return builder.Field("trigger", &P::trigger)
      .Field("direction", &P::direction)
      .Field("stateName", &P::stateName)
      .Field("selectable", &P::selectable)
      .Method("CheckInteractable", &P::CheckInteractable)
      .Method("Play", [](P& p, int dir) { p.Play(dir); })
      .Method("OnPointerUp", [](P& p, Event& e) { p.OnPointerUp(e); })
      .Method("OnPointerClick", [](P& p, Event& e) { p.OnPointerClick(e); })
      .Method("OnPointerDown", [](P& p, Event& e) { p.OnPointerDown(e); });
}

}  // namespace Vantor::View
