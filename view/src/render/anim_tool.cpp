// AnimationTool: the singleton and its timed operations. Each operation is two steps: the set-up,
// then (once the inner routine has ended) the closing action.

#include "view/render/anim_tool.h"

#include <string>

#include "engine/core/persistent_service.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_scale.h"

namespace Vantor::View {

namespace {

// Turns a null reference into an error that names the public operation, so the helpers below can
// dereference the result.
engine::SceneObject* Require(const engine::Ref<engine::SceneObject>& o, const char* operation) {
  if (!o) throw std::invalid_argument(std::string("AnimationTool.") + operation + ": the object is null");
  return o.Get();
}

TrunkAnimation* Require(const engine::Ref<TrunkAnimation>& script, const char* operation) {
  if (!script) throw std::invalid_argument(std::string("AnimationTool.") + operation + ": the animation is null");
  return script.Get();
}

// Plays the animation on the singleton and hands back its wait. YieldPlay holds the animation by Ref,
// so a destroyed one ends the wait instead of holding it for ever.
engine::RoutineHandle StartPlay(TrunkAnimation& script) {
  return AnimationTool::instance()->StartRoutine(script.YieldPlay());
}

// Writes only the end points and the length; other settings on the component, such as its curve,
// stay as they were. The caller starts playback.
AlphaAnimation* SetUpAlpha(engine::SceneObject& o, float duration, float from, float to) {
  auto* alpha = AnimationTool::CheckComponent<AlphaAnimation>(&o);
  alpha->from = from;
  alpha->to = to;
  alpha->duration = duration;
  return alpha;
}

// Scales x and y alike and sets z to 1 at both ends, so an object with another z scale loses it.
ScaleAnimation* SetUpScale(engine::SceneObject& o, float duration, float from, float to) {
  auto* scale = AnimationTool::CheckComponent<ScaleAnimation>(&o);
  scale->from = engine::Vector3(from, from, 1);
  scale->to = engine::Vector3(to, to, 1);
  scale->duration = duration;
  return scale;
}

// The step taken once the tween has ended. Show needs none, since PlayThenClose has already
// activated the object.
enum class Closing { Show, Hide, Destroy };

// Common tail of the show, hide and destroy operations. The object is activated first, so that a
// hidden one can be seen while it plays. The routine holds operation as a bare pointer, so callers
// must pass a string that outlives it, as the literals in this file do.
engine::Routine PlayThenClose(engine::Ref<TrunkAnimation> script, Closing closing, const char* operation) {
  engine::Ref<engine::SceneObject> object(Require(script, operation)->GetSceneObject());
  object->SetActive(true);
  co_await StartPlay(*script);
  // The object may be destroyed while the tween runs, so the reference is tested again before the
  // closing step.
  if (!object) co_return;
  if (closing == Closing::Hide) object->SetActive(false);
  if (closing == Closing::Destroy) object->GetWorld().Destroy(object.Get());
}

// The arguments come by value because a coroutine's reference parameters can dangle once the
// caller has returned. The end values are written before PlayThenClose activates the object, so
// that anything activation starts already sees them.
engine::Routine AlphaThenClose(engine::Ref<engine::SceneObject> o, float duration, float from, float to, Closing closing,
                               const char* operation) {
  AlphaAnimation* alpha = SetUpAlpha(*Require(o, operation), duration, from, to);
  co_await AnimationTool::instance()->StartRoutine(PlayThenClose(engine::Ref<TrunkAnimation>(alpha), closing, operation));
}

// Same steps as AlphaThenClose, plus a reset after a hide. Hiding from 1 to 0 ends at scale 0,
// deactivates the object and only then sets (1, 1, 1), so the jump back is not seen.
engine::Routine ScaleThenClose(engine::Ref<engine::SceneObject> o, float duration, float from, float to, Closing closing,
                               const char* operation) {
  ScaleAnimation* scale = SetUpScale(*Require(o, operation), duration, from, to);
  co_await AnimationTool::instance()->StartRoutine(PlayThenClose(engine::Ref<TrunkAnimation>(scale), closing, operation));
  // A hidden object is back at its start size for the next time it is shown.
  if (closing == Closing::Hide && o) o->GetTransform()->SetLocalScale(engine::Vector3(from, from, 1));
}

}  // namespace

// The static service is built on the first call, and later calls share it.
AnimationTool* AnimationTool::instance() {
  static engine::PersistentService<AnimationTool> service("AnimationTool", {.sceneLoads = engine::SceneLoads::Destroy});
  return service.Get();
}

// Takes a new id for each wait, because they all run on one shared tool and WaitTime rejects an id
// that is still waiting.
engine::Routine AnimationTool::Wait(float time) {
  const std::int64_t id = ++waitId;
  AnimationTool* tool = instance();
  co_await tool->StartRoutine(tool->WaitTime(time, id));
}

engine::Routine AnimationTool::YieldPlayNShow(engine::Ref<TrunkAnimation> script) {
  return PlayThenClose(std::move(script), Closing::Show, "YieldPlayNShow");
}
engine::Routine AnimationTool::YieldPlayNHide(engine::Ref<TrunkAnimation> script) {
  return PlayThenClose(std::move(script), Closing::Hide, "YieldPlayNHide");
}
engine::Routine AnimationTool::YieldPlayNDestroy(engine::Ref<TrunkAnimation> script) {
  return PlayThenClose(std::move(script), Closing::Destroy, "YieldPlayNDestroy");
}

// Fades from 0 to 1 and leaves the object active; the hide and destroy forms run from 1 to 0.
engine::Routine AnimationTool::YieldShowObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration) {
  return AlphaThenClose(std::move(o), duration, 0, 1, Closing::Show, "YieldShowObjectWithAlpha");
}
engine::Routine AnimationTool::YieldHideObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration) {
  return AlphaThenClose(std::move(o), duration, 1, 0, Closing::Hide, "YieldHideObjectWithAlpha");
}
engine::Routine AnimationTool::YieldDestroyObjectWithAlpha(engine::Ref<engine::SceneObject> o, float duration) {
  return AlphaThenClose(std::move(o), duration, 1, 0, Closing::Destroy, "YieldDestroyObjectWithAlpha");
}
engine::Routine AnimationTool::YieldShowObjectWithScale(engine::Ref<engine::SceneObject> o, float duration, float from,
                                                        float to) {
  return ScaleThenClose(std::move(o), duration, from, to, Closing::Show, "YieldShowObjectWithScale");
}
engine::Routine AnimationTool::YieldHideObjectWithScale(engine::Ref<engine::SceneObject> o, float duration, float from,
                                                        float to) {
  return ScaleThenClose(std::move(o), duration, from, to, Closing::Hide, "YieldHideObjectWithScale");
}
engine::Routine AnimationTool::YieldDestroyObjectWithScale(engine::Ref<engine::SceneObject> o, float duration,
                                                           float from, float to) {
  return ScaleThenClose(std::move(o), duration, from, to, Closing::Destroy, "YieldDestroyObjectWithScale");
}

// Takes to before from, unlike the other scale operations. A from of exactly -1 means the present
// x scale: at x 0.8 with to 1.2, x and y run from 0.8 to 1.2. It neither activates the object
// first nor closes it afterwards.
engine::Routine AnimationTool::YieldScale(engine::Ref<engine::SceneObject> o, float duration, float to, float from) {
  engine::SceneObject* object = Require(o, "YieldScale");
  if (from == -1.0f) from = object->GetTransform()->GetLocalScale().x;
  ScaleAnimation* scale = SetUpScale(*object, duration, from, to);
  co_await StartPlay(*scale);
}

// Like YieldScale it only plays: a hidden object is not activated, and one faded to 0 stays
// active.
engine::Routine AnimationTool::YieldAlpha(engine::Ref<engine::SceneObject> o, float duration, float from, float to) {
  AlphaAnimation* alpha = SetUpAlpha(*Require(o, "YieldAlpha"), duration, from, to);
  co_await StartPlay(*alpha);
}

// Starts the Yield form and drops the handle; a caller that has to wait for the end uses the Yield
// form itself. The host is the tool, so the routine does not run on the very object that the hide
// and destroy forms close.
void AnimationTool::ShowObjectWithAlpha(engine::SceneObject* o, float duration) {
  instance()->StartRoutine(YieldShowObjectWithAlpha(engine::Ref<engine::SceneObject>(o), duration));
}
void AnimationTool::HideObjectWithAlpha(engine::SceneObject* o, float duration) {
  instance()->StartRoutine(YieldHideObjectWithAlpha(engine::Ref<engine::SceneObject>(o), duration));
}
void AnimationTool::DestroyObjectWithAlpha(engine::SceneObject* o, float duration) {
  instance()->StartRoutine(YieldDestroyObjectWithAlpha(engine::Ref<engine::SceneObject>(o), duration));
}
void AnimationTool::ShowObjectWithScale(engine::SceneObject* o, float duration, float from, float to) {
  instance()->StartRoutine(YieldShowObjectWithScale(engine::Ref<engine::SceneObject>(o), duration, from, to));
}
void AnimationTool::HideObjectWithScale(engine::SceneObject* o, float duration, float from, float to) {
  instance()->StartRoutine(YieldHideObjectWithScale(engine::Ref<engine::SceneObject>(o), duration, from, to));
}
void AnimationTool::DestroyObjectWithScale(engine::SceneObject* o, float duration, float from, float to) {
  instance()->StartRoutine(YieldDestroyObjectWithScale(engine::Ref<engine::SceneObject>(o), duration, from, to));
}
// Keeps the order of YieldScale, to before from; swapping them here would play the tween
// backwards.
void AnimationTool::Scale(engine::SceneObject* o, float duration, float to, float from) {
  instance()->StartRoutine(YieldScale(engine::Ref<engine::SceneObject>(o), duration, to, from));
}
void AnimationTool::Alpha(engine::SceneObject* o, float duration, float from, float to) {
  instance()->StartRoutine(YieldAlpha(engine::Ref<engine::SceneObject>(o), duration, from, to));
}

// Registered by name for content and logs; scripts reach no member of its own.
void RegisterAnimationTool() { engine::ClassBuilder<AnimationTool>("AnimationTool").Base<TrunkAnimation>(); }

}  // namespace Vantor::View
