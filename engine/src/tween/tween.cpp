// The tween runner: one component per World holding every running tween in creation order.
//
// The list follows the engine's list rule: the Update pass walks it by index and re-reads its length,
// so a tween made during the pass is appended (and skipped until a later frame by its frame stamp);
// a tween that ends or is cancelled is only marked dead, because its own callback may be running, and
// the dead entries are removed once no pass is running. A map from id to entry serves the handles.

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// What a tween writes to. Value and ValueVector have no target and only report to callbacks.
// Tween::Start takes the kind as an int, since this enum is local to this source.
enum class TweenKind : std::uint8_t { Value, ValueVector, Move, MoveLocal, MoveLocalY, Scale, Fade };

// Starting a tween goes through Get; cancelling and queries use Existing and take null to mean
// that nothing is running.
PersistentService<TweenRunner>& RunnerService() {
  static PersistentService<TweenRunner> service("TweenRunner");
  return service;
}

}  // namespace

// All that is known of one tween. Kinds with a single number (Value, MoveLocalY, Fade) keep it in
// the x of `from` and `to`.
struct TweenRunner::Entry {
  std::uint64_t id = 0;
  TweenKind kind = TweenKind::Value;
  // Held as a Ref, so a destroyed owner reads as null and Step ends the tween.
  Ref<SceneObject> owner;
  Ref<Component> fadeTarget;
  Vector3 from{};
  Vector3 to{};
  // False means that the start value is read from the target when the delay is over.
  bool hasFrom = false;
  float delay = 0.0f;
  float duration = 0.0f;
  Ease ease = Ease::Linear;
  std::shared_ptr<const AnimationCurve> curve;  // set: eases in place of `ease`
  bool ignoreTimeScale = false;
  std::function<void()> onStart;
  std::function<void(float)> onUpdate;
  std::function<void(const Vector3&)> onUpdateVector;
  std::function<void()> onComplete;
  // Time since the first step, the delay included.
  double elapsed = 0.0;
  std::int64_t madeInFrame = 0;
  bool started = false;
  bool dead = false;
};

// `entries` owns the tweens and `byId` points at them. The raw pointers survive growth of the
// vector because the entries live on the heap; Compact removes an entry from both.
struct TweenRunner::State {
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<std::uint64_t, Entry*> byId;
  // Ids are not reused, so an old handle cannot reach a newer tween.
  std::uint64_t nextId = 1;
  // How many walks over the list are under way. It goes above one when a callback calls
  // Tween::Cancel during Update, and entries may be freed only at zero.
  int passDepth = 0;
  bool hasDead = false;
};

TweenRunner::TweenRunner() : state_(std::make_unique<State>()) {}
TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::ForCurrentWorld() { return RunnerService().Get(); }

// Stamps the entry with its id and the current frame before listing it. The raw pointer is taken
// first, as the unique_ptr is empty after the move.
TweenRunner::Entry* TweenRunner::Add(std::unique_ptr<Entry> entry) {
  entry->id = state_->nextId++;
  entry->madeInFrame = GetSceneObject()->GetWorld().GetTime().FrameCount();
  Entry* raw = entry.get();
  state_->byId.emplace(raw->id, raw);
  state_->entries.push_back(std::move(entry));
  return raw;
}

// A dead entry stays in the map until the next Compact but counts as not found, so handles treat
// it as finished at once.
TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) const {
  auto it = state_->byId.find(id);
  return it == state_->byId.end() || it->second->dead ? nullptr : it->second;
}

// Killing twice does no harm. With no pass running the entry is freed right here, so the caller
// must not touch it afterwards.
void TweenRunner::Kill(Entry& entry) {
  if (entry.dead) return;
  entry.dead = true;
  state_->hasDead = true;
  if (state_->passDepth == 0) Compact();
}

// Slides the living entries forward in their order: from A, dead B, C it keeps A at 0, moves C to
// 1 and cuts the list to 2. Entries ahead of the first dead one are moved onto themselves, which
// leaves a unique_ptr unchanged.
void TweenRunner::Compact() {
  if (!state_->hasDead) return;
  auto& entries = state_->entries;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->dead) {
      // The id is read while the entry still exists; it is freed by a later move over it or by the
      // resize.
      state_->byId.erase(entries[i]->id);
    } else {
      entries[kept++] = std::move(entries[i]);
    }
  }
  entries.resize(kept);
  state_->hasDead = false;
}

namespace {

Vector3 ReadTarget(TweenKind kind, SceneObject& owner, Component* fadeTarget) {
  switch (kind) {
    case TweenKind::Move: return owner.GetTransform()->GetPosition();
    case TweenKind::MoveLocal: return owner.GetTransform()->GetLocalPosition();
    // The y goes into x, where single numbers are kept.
    case TweenKind::MoveLocalY: return {owner.GetTransform()->GetLocalPosition().y, 0.0f, 0.0f};
    case TweenKind::Scale: return owner.GetTransform()->GetLocalScale();
    // The cast cannot fail here: Tween::Fade admits only components that are an AlphaTarget.
    case TweenKind::Fade: return {dynamic_cast<AlphaTarget*>(fadeTarget)->GetAlpha(), 0.0f, 0.0f};
    case TweenKind::Value:
    case TweenKind::ValueVector: break;
  }
  return {};
}

// Sets the tween's value on its target; returns what OnUpdate receives.
float WriteTarget(TweenKind kind, SceneObject& owner, Component* fadeTarget, const Vector3& value, float eased) {
  // Value and Fade report the number itself, the other kinds the eased progress. Halfway from 10
  // to 20 with a linear ease, Value reports 15, while Move reports 0.5.
  switch (kind) {
    case TweenKind::Move: owner.GetTransform()->SetPosition(value); return eased;
    case TweenKind::MoveLocal: owner.GetTransform()->SetLocalPosition(value); return eased;
    case TweenKind::MoveLocalY: {
      Transform& t = *owner.GetTransform();
      const Vector3& local = t.GetLocalPosition();
      // Only y is replaced. The present x and z are written back, so other code can move the
      // object sideways during the tween.
      t.SetLocalPosition({local.x, value.x, local.z});
      return eased;
    }
    case TweenKind::Scale: owner.GetTransform()->SetLocalScale(value); return eased;
    case TweenKind::Fade: dynamic_cast<AlphaTarget*>(fadeTarget)->SetAlpha(value.x); return value.x;
    case TweenKind::ValueVector: return eased;
    case TweenKind::Value: break;
  }
  return value.x;
}

}  // namespace

// Advances one tween by a frame: waits out the delay, starts it, writes the value, reports it and
// finally ends it. Callbacks may cancel the tween or destroy its target, so its state is checked
// again after they run.
void TweenRunner::Step(Entry& e, double scaledDelta, double unscaledDelta, std::int64_t frame) {
  // A tween made in this frame waits for the next one; otherwise it would be advanced by time that
  // passed before it existed.
  if (e.dead || e.madeInFrame >= frame) return;
  SceneObject* owner = e.owner.Get();
  Component* fadeTarget = e.fadeTarget.Get();
  if (!owner || (e.kind == TweenKind::Fade && !fadeTarget)) {
    Kill(e);
    return;
  }
  e.elapsed += e.ignoreTimeScale ? unscaledDelta : scaledDelta;
  if (!e.started) {
    if (e.elapsed < e.delay) return;
    e.started = true;
    // Read at the end of the delay, so the tween sets out from where the target is by then. It
    // comes before the start callback, where a SetFrom can still replace it.
    if (!e.hasFrom) e.from = ReadTarget(e.kind, *owner, fadeTarget);
    if (e.onStart) e.onStart();
    // The start callback may have cancelled it, or destroyed its target.
    if (e.dead || !e.owner || (e.kind == TweenKind::Fade && !e.fadeTarget)) return Kill(e);
  }
  // Time beyond the delay is not lost: with a delay of 0.5 and steps of 0.2 the tween starts on
  // the third step, already about 0.1 in.
  const double active = e.elapsed - e.delay;
  // A duration of zero or less gives t = 1 at once, so the tween starts, writes its end value and
  // completes in one step.
  const float t = e.duration > 0.0f ? static_cast<float>(std::min(1.0, active / e.duration)) : 1.0f;
  const bool done = t >= 1.0f;
  const float eased = e.curve ? e.curve->Evaluate(t) : EaseValue(e.ease, t);
  // The eases end exactly on `to`; a curve ends where it ends.
  const Vector3 value = done && !e.curve ? e.to : e.from + (e.to - e.from) * eased;
  const float reported = WriteTarget(e.kind, *owner, fadeTarget, value, eased);
  if (e.onUpdate) e.onUpdate(reported);
  // The first update callback may have cancelled the tween; the vector one is then not called.
  if (e.onUpdateVector && !e.dead) e.onUpdateVector(value);
  if (e.dead || !done) return;
  // Killed before the callback, so IsRunning is already false inside it. The entry itself lasts
  // through the call, because Update holds the pass depth above zero.
  Kill(e);
  if (e.onComplete) e.onComplete();
}

// Steps the listed tweens once with the frame's times, which are read before any callback runs.
void TweenRunner::Update() {
  const FrameTime& time = GetSceneObject()->GetWorld().GetTime();
  const double scaled = time.DeltaTime();
  const double unscaled = time.UnscaledDeltaTime();
  const std::int64_t frame = time.FrameCount();
  ++state_->passDepth;
  for (std::size_t i = 0; i < state_->entries.size(); ++i) {
    // Refers to the entry and not to its place in the vector, so it stays valid when a callback
    // adds tweens and the vector reallocates.
    Entry& e = *state_->entries[i];
    // Caught per tween, so one bad callback stops neither the other tweens nor the lowering of the
    // pass depth below.
    try {
      Step(e, scaled, unscaled, frame);
    } catch (const std::exception& ex) {
      const SceneObject* owner = e.owner.Get();
      Log::Error("Exception in tween callback of '" + (owner ? owner->GetName() : std::string("?")) + "': " + ex.what());
      // A tween that threw is ended, or it could throw again in each following frame.
      Kill(e);
    } catch (...) {
      Log::Error("Exception in tween callback: unknown exception");
      Kill(e);
    }
  }
  --state_->passDepth;
  if (state_->passDepth == 0) Compact();
}

// ---- handles ----

template <class Change>
TweenHandle& TweenHandle::Edit(Change change) {
  // Applies the change only while runner and tween are alive. On an empty or finished handle it
  // does nothing, so chained setters need no checks.
  if (TweenRunner* runner = runner_.Get())
    if (TweenRunner::Entry* e = runner->Find(id_)) change(*e);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  return Edit([&](TweenRunner::Entry& e) { e.delay = seconds; });
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  return Edit([&](TweenRunner::Entry& e) {
    e.ease = ease;
    // A curve takes precedence over the ease, so it has to be removed for the new ease to count.
    e.curve.reset();
  });
}
TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  // The tween gets its own copy, so later edits to the caller's curve do not reach it.
  return Edit([&](TweenRunner::Entry& e) { e.curve = std::make_shared<const AnimationCurve>(curve); });
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  return Edit([&](TweenRunner::Entry& e) { e.ignoreTimeScale = ignore; });
}
TweenHandle& TweenHandle::SetFrom(const Vector3& from) {
  // With hasFrom set, the target is not read at the start. On a tween already running, the new
  // value takes effect with the next step.
  return Edit([&](TweenRunner::Entry& e) {
    e.from = from;
    e.hasFrom = true;
  });
}
TweenHandle& TweenHandle::SetFrom(float from) { return SetFrom(Vector3(from, 0.0f, 0.0f)); }
// Each callback has one slot: setting it again replaces the former one.
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
  return Edit([&](TweenRunner::Entry& e) { e.onStart = std::move(callback); });
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
  return Edit([&](TweenRunner::Entry& e) { e.onUpdate = std::move(callback); });
}
TweenHandle& TweenHandle::OnUpdateVector(std::function<void(const Vector3&)> callback) {
  return Edit([&](TweenRunner::Entry& e) { e.onUpdateVector = std::move(callback); });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  return Edit([&](TweenRunner::Entry& e) { e.onComplete = std::move(callback); });
}

// True during the delay as well; false for an empty, finished or cancelled handle.
bool TweenHandle::IsRunning() const {
  const TweenRunner* runner = runner_.Get();
  return runner && runner->Find(id_) != nullptr;
}

// Leaves the target at its last written value and does not call onComplete.
void TweenHandle::Cancel() {
  if (TweenRunner* runner = runner_.Get())
    if (TweenRunner::Entry* e = runner->Find(id_)) runner->Kill(*e);
}

// ---- starting and cancelling ----

TweenHandle Tween::Value(SceneObject* owner, float from, float to, float seconds) {
  // The start value is always given, as there is no target to read it from.
  return Start(owner, nullptr, static_cast<int>(TweenKind::Value), {to, 0.0f, 0.0f}, seconds).SetFrom(from);
}

TweenHandle Tween::Value(SceneObject* owner, const Vector3& from, const Vector3& to, float seconds) {
  return Start(owner, nullptr, static_cast<int>(TweenKind::ValueVector), to, seconds).SetFrom(from);
}

// The common way in for all kinds. A null or dead owner gives an empty handle, on which the
// setters do nothing. The ease, the delay and the callbacks are set afterwards through the handle.
TweenHandle Tween::Start(SceneObject* owner, Component* fadeTarget, int kind, const Vector3& to, float seconds) {
  if (!owner || !owner->IsAlive()) return {};
  TweenRunner* runner = TweenRunner::ForCurrentWorld();
  auto e = std::make_unique<TweenRunner::Entry>();
  e->kind = static_cast<TweenKind>(kind);
  e->owner = Ref<SceneObject>(owner);
  e->fadeTarget = Ref<Component>(fadeTarget);
  e->to = to;
  e->duration = seconds;
  return TweenHandle(Ref<TweenRunner>(runner), runner->Add(std::move(e))->id);
}

TweenHandle Tween::Move(SceneObject* target, const Vector3& to, float seconds) {
  return Start(target, nullptr, static_cast<int>(TweenKind::Move), to, seconds);
}

TweenHandle Tween::MoveLocal(SceneObject* target, const Vector3& to, float seconds) {
  return Start(target, nullptr, static_cast<int>(TweenKind::MoveLocal), to, seconds);
}

TweenHandle Tween::MoveLocalY(SceneObject* target, float y, float seconds) {
  // The height is passed in x, where ReadTarget and WriteTarget expect it.
  return Start(target, nullptr, static_cast<int>(TweenKind::MoveLocalY), {y, 0.0f, 0.0f}, seconds);
}

TweenHandle Tween::Scale(SceneObject* target, const Vector3& to, float seconds) {
  return Start(target, nullptr, static_cast<int>(TweenKind::Scale), to, seconds);
}

TweenHandle Tween::Fade(Component* target, float to, float seconds) {
  if (!target || !target->IsAlive()) return {};
  // ReadTarget and WriteTarget rely on this check when they cast the component.
  if (!dynamic_cast<AlphaTarget*>(target)) {
    Log::Warning("Tween::Fade: '" + target->GetName() + "' (" + target->TypeName() + ") has no alpha to fade");
    return {};
  }
  // The component's object becomes the owner, so cancelling by object stops its fades too.
  return Start(target->GetSceneObject(), target, static_cast<int>(TweenKind::Fade), {to, 0.0f, 0.0f}, seconds);
}

// Ends all of an owner's tweens, delayed ones included, without calling onComplete, and returns
// how many were still alive.
std::size_t Tween::Cancel(const SceneObject* owner) {
  TweenRunner* runner = RunnerService().Existing();
  if (!runner || !owner) return 0;
  std::size_t count = 0;
  // As one pass, so the list is compacted once, after the walk.
  ++runner->state_->passDepth;
  for (const auto& e : runner->state_->entries) {
    if (e->dead || e->owner.Get() != owner) continue;
    runner->Kill(*e);
    ++count;
  }
  --runner->state_->passDepth;
  // When called from a tween callback the depth is still above zero here, and Update compacts at
  // its end instead.
  if (runner->state_->passDepth == 0) runner->Compact();
  return count;
}

bool Tween::IsTweening(const SceneObject* owner) {
  TweenRunner* runner = RunnerService().Existing();
  if (!runner || !owner) return false;
  for (const auto& e : runner->state_->entries)
    if (!e->dead && e->owner.Get() == owner) return true;
  return false;
}

std::size_t Tween::RunningCount() {
  TweenRunner* runner = RunnerService().Existing();
  if (!runner) return 0;
  std::size_t count = 0;
  // Dead entries can still be in the list during a pass, so its size would count too many.
  for (const auto& e : runner->state_->entries) count += e->dead ? 0 : 1;
  return count;
}

}  // namespace engine
