#pragma once
// Vantor::View::AnimationTool: the static front of the animation family. One-call operations fade or
// scale an object in or out and then show, hide or destroy it; Wait waits on the animation clock.
// Its statics (from AnimationClockSettings) are the clock settings every TrunkAnimation reads.
//
// Contract
// - The singleton: instance() is the AnimationTool on a root object "AnimationTool", made on first
//   use in the current World and not kept across scene loads (the next use after a load makes a new
//   one). It is an ordinary TrunkAnimation with the defaults, so its waits pause and scale with the
//   clock settings.
// - Routines: each Yield* returns a routine for the caller to start (or await); the starter of the
//   same name without the prefix starts it on the singleton. Play-and-wait and the inner routines run
//   on the singleton, so they go on when the caller's object is disabled and stop with the singleton.
// - A tween component already on the object is reused: only from, to and duration are set.
// - A null object or script fails the routine's first step with a clear error (logged; the routine
//   ends). When the tween (or its object) is destroyed before the tween ends, the wait ends at the
//   next end of frame and the closing action (hide, destroy, restore the scale) runs only when the
//   object still lives; nothing waits for ever.
// Not exposed to scripts. Thread: main thread only.

#include <stdexcept>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "view/render/anim_clock.h"
#include "view/render/anim_trunk.h"

namespace Vantor::View {

class AnimationTool : public TrunkAnimation, public AnimationClockSettings {
 public:
  AnimationTool() = default;

  static AnimationTool* instance();

  // The component of type T on o, added when there is none.
  template <class T>
  static T* CheckComponent(engine::SceneObject* o) {
    if (!o) throw std::invalid_argument("AnimationTool.CheckComponent: the object is null");
    if (T* found = o->GetComponent<T>()) return found;
    return o->AddComponent<T>();
  }

  // Counts `time` seconds down on the singleton's clock (a new wait id each call).
  static engine::Routine Wait(float time);

  static engine::Routine YieldPlayNShow(engine::Ref<TrunkAnimation> script);
  static engine::Routine YieldPlayNHide(engine::Ref<TrunkAnimation> script);
  static engine::Routine YieldPlayNDestroy(engine::Ref<TrunkAnimation> script);

  static engine::Routine YieldShowObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration);
  static engine::Routine YieldHideObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration);
  static engine::Routine YieldDestroyObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration);
  static engine::Routine YieldShowObjectWithScale(engine::Ref<engine::SceneObject> o, float duration, float from, float to);
  static engine::Routine YieldHideObjectWithScale(engine::Ref<engine::SceneObject> o, float duration, float from, float to);
  static engine::Routine YieldDestroyObjectWithScale(engine::Ref<engine::SceneObject> o, float duration, float from,
                                                     float to);
  // Arguments in this order: to before from. A from of -1 starts at the object's local scale x.
  static engine::Routine YieldScale(engine::Ref<engine::SceneObject> o, float duration, float to, float from);
  static engine::Routine YieldAlpha(engine::Ref<engine::SceneObject> o, float duration, float from, float to);

  static void ShowObjectWithAlpha(engine::SceneObject* o, float duration);
  static void HideObjectWithAlpha(engine::SceneObject* o, float duration);
  static void DestroyObjectWithAlpha(engine::SceneObject* o, float duration);
  static void ShowObjectWithScale(engine::SceneObject* o, float duration, float from, float to);
  static void HideObjectWithScale(engine::SceneObject* o, float duration, float from, float to);
  static void DestroyObjectWithScale(engine::SceneObject* o, float duration, float from, float to);
  static void Scale(engine::SceneObject* o, float duration, float to, float from);
  static void Alpha(engine::SceneObject* o, float duration, float from, float to);
};

}  // namespace Vantor::View
