// TrunkAnimation: the clock step and the waits by id.

#include "view/render/anim_trunk.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "view/render/anim_clock.h"

namespace Vantor::View {

// Adds and removes the pairs of id and seconds left that Update counts down. An id must be unique
// while it waits, because RemainingWait stops at the first match and Remove drops every match.
struct TrunkAnimationWaits {
  static void Add(TrunkAnimation& a, std::int64_t id, float second) {
    if (a.IsWaiting(id)) throw std::invalid_argument("WaitTime: wait id " + std::to_string(id) + " is already waiting");
    a.waits_.emplace_back(id, second);
  }
  static void Remove(TrunkAnimation& a, std::int64_t id) {
    auto& w = a.waits_;
    w.erase(std::remove_if(w.begin(), w.end(), [id](const auto& e) { return e.first == id; }), w.end());
  }
};

namespace {

// The routines hold the component weakly, so that a host other than the component itself (the
// animation tool's singleton) never reaches a destroyed one.
engine::Routine PlayUntilStopped(engine::Ref<TrunkAnimation> self, bool start) {
  // With start false it only waits, and ends at once if nothing is playing.
  if (start && self) self->Play();
  while (self && self->isPlaying()) co_await engine::WaitForEndOfFrame{};
}

// Registers the wait, then checks it at each end of frame. A second of 0 or less ends without
// waiting for a frame. The entry stays until this routine resumes, so IsWaiting can be true with
// no time left.
engine::Routine CountDown(engine::Ref<TrunkAnimation> self, float second, std::int64_t id) {
  if (!self) co_return;
  TrunkAnimationWaits::Add(*self, id, second);
  while (self && self->RemainingWait(id) > 0.0f) co_await engine::WaitForEndOfFrame{};
  if (self) TrunkAnimationWaits::Remove(*self, id);
}

}  // namespace

// The flag is set before OnInit, so a call to Init from inside OnInit returns at once.
void TrunkAnimation::Init() {
  if (isInit_) return;
  isInit_ = true;
  OnInit();
}

engine::Routine TrunkAnimation::YieldPlay() { return PlayUntilStopped(engine::Ref<TrunkAnimation>(this), true); }

engine::Routine TrunkAnimation::YiedWaitFinish() {
  return PlayUntilStopped(engine::Ref<TrunkAnimation>(this), false);
}

engine::Routine TrunkAnimation::WaitTime(float second, std::int64_t id) {
  return CountDown(engine::Ref<TrunkAnimation>(this), second, id);
}

bool TrunkAnimation::IsWaiting(std::int64_t id) const {
  return std::any_of(waits_.begin(), waits_.end(), [id](const auto& e) { return e.first == id; });
}

// An unknown id gives 0, which ends a CountDown on it. The value can also fall below 0, as Update
// does not stop at zero.
float TrunkAnimation::RemainingWait(std::int64_t id) const {
  for (const auto& [key, left] : waits_)
    if (key == id) return left;
  return 0.0f;
}

// Play runs with isAutoPlay off, and the flag is then put back for a later OnEnable.
void TrunkAnimation::Awake() {
  if (!isPlayAwake) return;
  const bool autoPlay = isAutoPlay;
  isAutoPlay = false;
  Play();
  isAutoPlay = autoPlay;
}

void TrunkAnimation::OnEnable() {
  if (isAutoPlay) Play();
}

void TrunkAnimation::Update() {
  using Clock = AnimationClockSettings;
  // A pause stops the waits as well as the animation, since both are stepped below.
  if (isReceivePause && Clock::isPaused) return;
  if (!clock_) {
    clock_ = &GetSceneObject()->GetWorld().GetTime();
    transform_ = GetTransform();
  }
  const float frameTime = static_cast<float>(clock_->DeltaTime());
  float dt = frameTime;
  // With gap 0.02 and a frame of 0.05 the step is 0.02 either way; with a frame of 0.01 it is 0.01
  // if isFixedUnRealTime is set, else 0.02. In real time the step is the frame itself.
  if (!Clock::isRealTime) dt = Clock::isFixedUnRealTime ? std::min(gap, frameTime) : gap;
  if (isReceiveTimeScale) dt *= Clock::timeScale;
  for (auto& wait : waits_) wait.second -= dt;
  OnUpdate(dt);
}

void RegisterTrunkAnimation() {
  using T = TrunkAnimation;
  engine::ClassBuilder<T>("TrunkAnimation")
      .Base<engine::Component>()
      .Field("isReceivePause", &T::isReceivePause)
      .Field("isReceiveTimeScale", &T::isReceiveTimeScale)
      .Field("isAutoPlay", &T::isAutoPlay)
      .Field("isPlayAwake", &T::isPlayAwake)
      .Property("isPlaying", &T::isPlaying)
      .Method("Awake", &T::CreatedHook)
      .Method("OnEnable", &T::EnabledHook)
      .Method("OnDisable", &T::DisabledHook)
      .Method("OnDestroy", &T::DestroyedHook)
      .Method("Start", &T::StartHook)
      .Method("YieldPlay", [](T& a) { return a.StartRoutine(a.YieldPlay()); })
      .Method("YiedWaitFinish", [](T& a) { return a.StartRoutine(a.YiedWaitFinish()); })
      .Method("SetRepeat", &T::SetRepeat)
      .Method("Init", &T::Init)
      .Method("Play", [](T& a) { a.Play(); })
      .Method("Stop", [](T& a) { a.Stop(); })
      .Method("OnStart", &T::OnStart);
}

}  // namespace Vantor::View
