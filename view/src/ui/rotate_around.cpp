/*
 * Spins a pointer about z and eases it to rest on a requested angle, then calls the end callback.
 * StartAnim arms the run and Update drives it: with an index callback the pointer first spins at a
 * fixed rate and reports a rising index, otherwise it goes straight to OnePhase. StopAnim resets
 * the shared timers and flags, and must run before another StartAnim is accepted.
 */
#include "view/ui/rotate_around.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "script/call_reported.h"

namespace Vantor::View {

namespace {

constexpr float kFastDegreesPerSecond = -1000.0f;
constexpr float kIndexedSpinSeconds = 6.0f;
constexpr float kIndexStepSeconds = 0.5f;
constexpr float kEndTolerance = 0.5f;
constexpr float kFollowStep = 30.0f;

}  // namespace

void RotateAround::Awake() { roolPointer = engine::Ref<engine::Transform>(GetTransform()); }

void RotateAround::StartAnim(script::LuaFunction onAnimEnd, float endValue, script::LuaFunction onAnimIndex) {
  // A start during a run is ignored, so the running callbacks and target stay in place.
  if (!isPause) return;
  OnAnimEnd = std::move(onAnimEnd);
  OnAnimIndex = std::move(onAnimIndex);
  m_fTime = 0.0f;
  isPause = false;
  value = endValue;
  speed = endValue > 180.0f ? 2.0f : 1.5f;
}

void RotateAround::StopAnim() {
  isPause = true;
  b_more = false;
  m_fTime = 0.0f;
  m_ftimeTen = 0.0f;
  index = 1;
  OnAnimEnd.Release();
  OnAnimIndex.Release();
}

void RotateAround::Update() {
  if (isPause || !roolPointer) return;
  const float frameTime = static_cast<float>(GetSceneObject()->GetWorld().GetTime().DeltaTime());
  if (frameTime <= 0.0f) return;  // a paused clock: k / 0 would make the velocity infinite
  m_fTime += frameTime;
  m_fVelocity = k / m_fTime;
  // Read before this frame's turn, so the follower works from the angle the frame began with.
  const float pointerAngle = roolPointer->GetLocalEulerAngles().z;
  if (OnAnimIndex)
    Indexed(frameTime);
  else
    OnePhase(frameTime);
  if (floow_effect) FollowSteps(pointerAngle);
}

void RotateAround::Turn(float degrees) {
  roolPointer->SetLocalRotation(roolPointer->GetLocalRotation() *
                                engine::Quaternion::AngleAxis(degrees, engine::Vector3{0.0f, 0.0f, 1.0f}));
}

void RotateAround::OnePhase(float frameTime) {
  // Fast part: at a velocity of 8, a frame of 0.02 s turns the pointer by 8 * -100 * 0.02 = -16
  // degrees. The cap of 10 limits the rate to 1000 degrees per second.
  if (m_fVelocity > 5.0f) {
    Turn(std::min(m_fVelocity, 10.0f) * -100.0f * frameTime);
    return;
  }
  // Done once per run, guarded by b_more. Taking 360 off keeps the final direction but makes the
  // pointer go on turning the negative way: from 200 degrees with a target of 90, it eases down to
  // -270.
  if (!b_more) {
    value -= 360.0f;
    m_cur = engine::Vector3{0.0f, 0.0f, roolPointer->GetLocalEulerAngles().z};
    b_more = true;
  }
  m_cur = engine::Vector3::Lerp(m_cur, engine::Vector3{0.0f, 0.0f, value}, frameTime * speed);
  roolPointer->SetLocalEulerAngles(m_cur);
  if (std::fabs(m_cur.z - value) > kEndTolerance) return;
  // The callback is copied and called last, once the state is reset, so it can itself call
  // StartAnim.
  script::LuaFunction onEnd = OnAnimEnd;  // StopAnim releases the slot
  StopAnim();
  roolPointer->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, value});
  if (onEnd) script::CallReported(onEnd);
}

void RotateAround::Indexed(float frameTime) {
  if (m_fTime > kIndexedSpinSeconds) {
    OnePhase(frameTime);
    return;
  }
  if (m_fTime <= kIndexStepSeconds) {
    m_fVelocity = std::min(m_fVelocity, 10.0f);
    Turn(kFastDegreesPerSecond * frameTime);
    return;
  }
  Turn(kFastDegreesPerSecond * frameTime);
  m_ftimeTen += frameTime;
  if (m_ftimeTen < kIndexStepSeconds) return;
  m_ftimeTen = 0.0f;
  // The index advances before the call, so a StopAnim made by the callback leaves it at 1.
  const std::int32_t reached = index++;
  if (OnAnimIndex) script::CallReported(OnAnimIndex, reached);
}

void RotateAround::FollowSteps(float pointerAngle) {
  // Moves on to the next multiple of 30: an angle of 47 gives 1 * 30 + 30 = 60, and exactly 30
  // also gives 60.
  const float step = std::trunc(pointerAngle / kFollowStep) * kFollowStep + kFollowStep;
  engine::Transform* follower = floow_effect->GetTransform();
  if (std::fabs(follower->GetLocalEulerAngles().z - step) < 0.001f) return;
  follower->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, step});
  floow_effect->SetActive(true);
}

void RegisterRotateAround() {
  using R = RotateAround;
  engine::ClassBuilder<R>("RotateAround")
      .Base<engine::Component>()
      .Field("isPause", &R::isPause)
      .Field("floow_effect", &R::floow_effect)
      .Field("OnAnimEnd", &R::OnAnimEnd)
      .Field("OnAnimIndex", &R::OnAnimIndex)
      .Method("StartAnim", &R::StartAnim)
      .Method("StopAnim", &R::StopAnim);
}

}  // namespace Vantor::View
