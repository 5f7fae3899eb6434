// FrameAnimation: the frame step, lazy frame loading and the callbacks.

#include "view/render/anim_frame.h"

#include <cmath>
#include <string>

#include "anim_checks.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "script/call_reported.h"

namespace Vantor::View {

namespace {

// Holds a Ref, not a pointer: when the component is destroyed while the routine waits, the loop
// sees null and ends.
engine::Routine PlayFrom(engine::Ref<FrameAnimation> self, int frame) {
  if (self) self->Play(static_cast<float>(frame));
  while (self && self->isPlaying()) co_await engine::WaitForEndOfFrame{};
}

// Past this many lengths a wrap takes the remainder at once instead of subtracting one length at a
// time (a position of 1e12 would not come down by subtracting 10).
constexpr float kSubtractedWraps = 1024.0f;

}  // namespace

float FrameAnimation::length() {
  EnsureFramesLoaded();
  return length_;
}

void FrameAnimation::EnsureFramesLoaded() {
  if (isLoadedFrames_ || isLoading_) return;
  // Set before the load, so a LoadFrame that asks for length() returns from here at once instead
  // of recursing. If LoadFrame throws, the guard below still clears isLoading_, but this mark
  // stays, so the load is not tried again until ReloadFrame.
  isLoadedFrames_ = true;
  isLoading_ = true;
  struct ClearLoading {
    bool& flag;
    ~ClearLoading() { flag = false; }
  } clear{isLoading_};
  LoadFrame();
}

void FrameAnimation::ReloadFrame() {
  // Loads nothing itself; the next call that needs the frames does, and length_ keeps its old
  // value till then.
  isLoadedFrames_ = false;
  isLoading_ = false;
}

void FrameAnimation::Play(float frame) {
  EnsureFramesLoaded();
  if (length_ <= 0.0f) return;
  // Backward play counts from the far end: with length 10, frame 0 becomes 9 and frame 3 becomes
  // 6.
  if (!isClock) frame = length_ - frame - 1.0f;
  isPlaying_ = true;
  fframe = frame;
  // One frame behind, so the first update finds a distance of 1 and reports the interval for the
  // starting frame.
  prevIntFrame_ = frame - 1.0f;
  PlayIntervarl();
}

// Calls no finished callback; OnUpdate reports that itself when play runs out.
void FrameAnimation::Stop(int frame) {
  isPlaying_ = false;
  fframe = static_cast<float>(frame);
  ShowFrame(static_cast<float>(frame));
}

void FrameAnimation::ShowFrame(float frame) {
  EnsureFramesLoaded();
  fframe = frame;
  PlayIntervarl();
}

engine::Routine FrameAnimation::YieldPlay(int frame) { return PlayFrom(engine::Ref<FrameAnimation>(this), frame); }

void FrameAnimation::ReportFinished() {
  if (finishedCallBack) script::CallReported(finishedCallBack, this);
}

void FrameAnimation::ReportInterval() {
  if (intervalCallBack) script::CallReported(intervalCallBack, this);
}

bool FrameAnimation::Wrap(bool forward) {
  if (length_ <= 0.0f) {
    // Scripts write length; a wrap by a length of 0 or less would never end.
    isPlaying_ = false;
    engine::Log::Warning("FrameAnimation on '" + GetName() + "': length " + std::to_string(length_) +
                         " is 0 or less while playing; stopped");
    return false;
  }
  // Length 10 at 20005: 2000.5 lengths is over the limit, so fmod leaves 5 and prevIntFrame_ drops
  // by the same 20000. Moving both together keeps the distance that the interval test in OnUpdate
  // measures.
  if ((forward ? fframe : -fframe) / length_ > kSubtractedWraps) {
    const float before = fframe;
    fframe = std::fmod(fframe, length_);
    if (fframe < 0.0f) fframe += length_;
    prevIntFrame_ -= before - fframe;
  }
  if (forward) {
    while (fframe >= length_) {
      fframe -= length_;
      prevIntFrame_ -= length_;
    }
  } else {
    while (fframe < 0.0f) {
      fframe += length_;
      prevIntFrame_ += length_;
    }
  }
  // One repeat per call, however many lengths were taken off above.
  if (!isLoop) --repeatCout_;
  return true;
}

void FrameAnimation::OnUpdate(float deltaTime) {
  if (!isPlaying_) return;
  EnsureFramesLoaded();
  if (isClock && fframe >= length_) {
    if (!isLoop && repeatCout_ < 1) {
      // Length 10 ends on frame 9, the last valid index. The report comes last, so a callback that
      // starts play again is not undone.
      Stop(static_cast<int>(length_) - 1);
      ReportFinished();
      return;
    }
    if (!Wrap(true)) return;
  } else if (!isClock && fframe < 0.0f) {
    if (!isLoop && repeatCout_ < 1) {
      Stop(0);
      ReportFinished();
      return;
    }
    if (!Wrap(false)) return;
  }
  // At most one call per update: at 30 fps a 0.1 s update moves 3 frames but reports once. In
  // forward play, truncating 3.4 to 3 puts the next report at 4.
  if (intervalCallBack && std::fabs(fframe - prevIntFrame_) >= 1.0f) {
    ReportInterval();
    prevIntFrame_ = std::trunc(fframe);
  }
  // Drawn before the position moves, so the starting frame is not skipped however long the first
  // update lasts.
  PlayIntervarl();
  fframe += (isClock ? fps : -fps) * deltaTime;
}

void FrameAnimation::OnDestroy() {
  TrunkAnimation::OnDestroy();
  intervalCallBack.Release();
  finishedCallBack.Release();
}

void RegisterFrameAnimation() {
  using T = FrameAnimation;
  engine::ClassBuilder<T>("FrameAnimation")
      .Base<TrunkAnimation>()
      .Method("Play", [](T& a) { a.Play(); })
      .Method("Play", [](T& a, float frame) { a.Play(CheckFinite("Play", "frame", frame)); })
      .Method("Stop", [](T& a) { a.Stop(); })
      .Method("Stop", [](T& a, int frame) { a.Stop(frame); })
      .Method("YieldPlay", [](T& a) { return a.StartRoutine(a.YieldPlay()); })
      .Method("YieldPlay", [](T& a, int frame) { return a.StartRoutine(a.YieldPlay(frame)); })
      .Method("ShowFrame", [](T& a, float frame) { a.ShowFrame(CheckFinite("ShowFrame", "frame", frame)); })
      .Method("ReloadFrame", &T::ReloadFrame)
      .Method("OnDestroy", &T::DestroyedHook)
      .Field("intervalCallBack", &T::intervalCallBack)
      .Field("finishedCallBack", &T::finishedCallBack)
      .Property("fps", [](const T& a) { return a.fps; },
                [](T& a, float v) { a.fps = CheckFinite("fps", "value", v); })
      .Field("isClock", &T::isClock)
      .Field("isLoop", &T::isLoop)
      .Property("fframe", [](const T& a) { return a.fframe; },
                [](T& a, float v) { a.fframe = CheckFinite("fframe", "value", v); })
      .Property("length", [](T& a) { return a.length(); },
                [](T& a, float v) { a.SetLength(CheckFinite("length", "value", v)); })
      .Property("currentFrame", &T::currentFrame);
}

}  // namespace Vantor::View
