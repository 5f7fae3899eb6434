#pragma once
// Vantor::View::FrameAnimation: a frame counter running forward or backward at `fps` over `length`
// frames, looping or repeating; each step shows the position through PlayIntervarl() and reports
// intervals and the end through script callbacks (called with the animation; an error in one is
// reported through script::CallReported and the step goes on).
//
// Contract
// - Frames load lazily: the first read of length(), Play(float), ShowFrame or a step calls
//   LoadFrame() once; ReloadFrame() makes the next use load again.
// - Play(float) at a length of 0 or less does nothing. A playing animation whose length has become 0
//   or less stops (a warning, no callback) at the wrap that would need a positive length.
// - Destroy drops both callbacks.
// Thread: main thread only.

#include "engine/core/routine.h"
#include "script/lua_function.h"
#include "view/render/anim_trunk.h"

namespace Vantor::View {

class FrameAnimation : public TrunkAnimation {
 public:
  FrameAnimation() = default;

  script::LuaFunction intervalCallBack;
  script::LuaFunction finishedCallBack;
  float fps = 30.0f;
  bool isClock = true;
  bool isLoop = false;
  float fframe = 0.0f;

  // Loads the frames when they are not loaded yet.
  float length();
  void SetLength(float value) { length_ = value; }
  int currentFrame() const { return static_cast<int>(fframe); }
  float PrevIntFrame() const { return prevIntFrame_; }

  void Play() override { Play(0.0f); }
  void Stop() override { Stop(0); }
  virtual void Play(float frame);
  virtual void Stop(int frame);
  // Shows a frame without touching the playing state.
  void ShowFrame(float frame);
  // Play(frame), then waits (end of frame) while isPlaying is set.
  engine::Routine YieldPlay(int frame);
  using TrunkAnimation::YieldPlay;
  void ReloadFrame();

 protected:
  virtual void LoadFrame() {}
  virtual void PlayIntervarl() {}
  void OnUpdate(float deltaTime) override;
  void OnDestroy() override;

  void EnsureFramesLoaded();
  // Calls the finished callback (reported, never thrown).
  void ReportFinished();
  void ReportInterval();

  float length_ = 0.0f;
  float prevIntFrame_ = 0.0f;

 private:
  // Moves fframe (and prevIntFrame) by whole lengths back into range; false (stopped, warned) when
  // the length is 0 or less.
  bool Wrap(bool forward);

  bool isLoadedFrames_ = false;
  bool isLoading_ = false;
};

}  // namespace Vantor::View
