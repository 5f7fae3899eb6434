#pragma once
// Vantor::View::TrunkAnimation: the root of the component animation family. It owns the clock step
// (real or fixed step, global pause and time scale from AnimationClockSettings), waits by id that
// count down on the same clock, the repeat counter, and the play-on-creation / play-on-enable flags.
//
// Contract
// - Lifecycle: Awake plays once when isPlayAwake is set (isAutoPlay held off for that call); OnEnable
//   plays when isAutoPlay is set (the stand-in's application is always playing while a World runs);
//   Start calls OnStart; Update is the clock step, which calls OnUpdate(dt).
// - Routines: YieldPlay, YiedWaitFinish and WaitTime hold the component by Ref, so they may run on any
//   host: when the component is destroyed they end at their next step.
// - Waits: WaitTime(second, id) registers id -> second; adding an id that is already waiting throws
//   std::invalid_argument (which ends that routine, logged). A second of 0 or less ends at once.
// Thread: main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

class TrunkAnimation : public engine::Component {
 public:
  TrunkAnimation() = default;

  float gap = 0.017f;
  bool isReceivePause = true;
  bool isReceiveTimeScale = true;
  bool isAutoPlay = false;
  bool isPlayAwake = false;
  engine::Vector3 tv3;
  engine::Vector2 tv2;

  bool isPlaying() const { return isPlaying_; }
  bool isInit() const { return isInit_; }
  int RepeatCount() const { return repeatCout_; }

  // The first call runs OnInit; later calls do nothing.
  void Init();
  void SetRepeat(int count) { repeatCout_ = count; }

  virtual void Play() {}
  virtual void Stop() {}
  virtual void OnStart() {}

  // Play(), then waits (end of frame) until isPlaying is clear.
  engine::Routine YieldPlay();
  // Waits (end of frame) while isPlaying is set; starts nothing.
  engine::Routine YiedWaitFinish();
  // Waits until the countdown of `id` (stepped by this component's clock) reaches 0.
  engine::Routine WaitTime(float second, std::int64_t id);

  // Whether id is waiting, and its seconds left (0 when it is not).
  bool IsWaiting(std::int64_t id) const;
  float RemainingWait(std::int64_t id) const;

  // The lifecycle hooks as scripts call them (`anim:OnEnable()`).
  void CreatedHook() { Awake(); }
  void EnabledHook() { OnEnable(); }
  void DisabledHook() { OnDisable(); }
  void DestroyedHook() { OnDestroy(); }
  void StartHook() { Start(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override {}
  void OnDestroy() override {}
  void Start() override { OnStart(); }
  void Update() override;

  virtual void OnInit() {}
  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }

  // The object's transform, found once (it lives as long as this component).
  engine::Transform* OwnTransform() const { return transform_ ? transform_ : GetTransform(); }

  bool isPlaying_ = false;
  int repeatCout_ = 0;

 private:
  friend struct TrunkAnimationWaits;  // the routines' access to the wait list
  // Wait ids in the order they were added, with their remaining seconds.
  std::vector<std::pair<std::int64_t, float>> waits_;
  // The World's clock, which outlives every component of it: found once instead of through the scene
  // object at every step (a screen steps thousands of these a frame).
  const engine::FrameTime* clock_ = nullptr;
  engine::Transform* transform_ = nullptr;
  bool isInit_ = false;
};

}  // namespace Vantor::View
