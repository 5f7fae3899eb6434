#pragma once
// RotateAround (a global script class): a wheel that spins fast, then eases to an end angle.
//
// StartAnim(onEnd, endValue, onIndex) starts a spin (only while paused). Each frame of a spin
// m_fVelocity = k / m_fTime. Without onIndex: while the velocity is above 5 the pointer turns
// clockwise about its forward axis by min(velocity, 10) * 100 degrees a second; then `value` -= 360
// once and m_cur eases from the pointer's angle toward (0, 0, value) by frame time * speed a frame.
// With onIndex: 6 s of turning at 1000 degrees a second, onIndex(1, 2, ...) every 0.5 s after the
// first half second, then the same slow-down. A `floow_effect` follows the pointer in 30-degree steps.
//
// The spin ends when m_cur.z is within 0.5 of `value` itself (not of value modulo 360, which an
// end angle of 0 or less, or of 720 and more, never reaches): it resets as StopAnim does, puts the
// pointer at exactly (0, 0, value) and then calls onEnd, so onEnd may start the next spin.
// Angles are the pointer's local rotation.
//
// Thread: main thread only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "script/lua_function.h"

namespace Vantor::View {

class RotateAround final : public engine::Component {
 public:
  engine::Ref<engine::Transform> roolPointer;
  bool isPause = true;
  engine::Ref<engine::SceneObject> floow_effect;
  script::LuaFunction OnAnimEnd;
  script::LuaFunction OnAnimIndex;
  float m_fTime = 0.0f;
  float m_fVelocity = 20.0f;
  float k = 5.0f;
  float value = 300.0f;
  bool b_more = false;
  engine::Vector3 m_cur;
  float speed = 2.0f;
  float m_ftimeTen = 0.0f;
  std::int32_t index = 1;

  void StartAnim(script::LuaFunction onAnimEnd, float endValue, script::LuaFunction onAnimIndex);
  void StopAnim();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Turn(float degrees);
  void OnePhase(float frameTime);
  void Indexed(float frameTime);
  void FollowSteps(float pointerAngle);
};

}  // namespace Vantor::View
