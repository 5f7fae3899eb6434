/*
 * Moves transforms frame by frame in three ways: a sine sway about a rest pose, a steady spin
 * about y, and an orbit round a target. The sway is worked out afresh from the absolute time, so
 * it cannot drift. The spin and the orbit add a step scaled by the frame's DeltaTime, the spin to
 * angles it keeps itself and the orbit to the transform's current pose.
 */
#include "view/render/motion_effects.h"

#include <cmath>

#include "anim_checks.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "exported_classes.h"

namespace Vantor::View {

namespace {

double FrameSeconds(const engine::Component& c) { return c.GetSceneObject()->GetWorld().GetTime().DeltaTime(); }

// The engine's turn about a point: the position swings round it and the rotation turns with it.
void RotateAround(engine::Transform& t, const engine::Vector3& point, const engine::Vector3& axis, float degrees) {
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, axis);
  // The offset from the point is turned, not the position itself. With the point at (1, 0, 0) and
  // the object at (2, 0, 0), half a turn about y takes the offset from (1, 0, 0) to (-1, 0, 0), so
  // the object lands on the origin.
  t.SetPosition(point + turn * (t.GetPosition() - point));
  t.SetRotation(turn * t.GetRotation());
}

}  // namespace

// Takes the rest pose once. Update writes rest pose plus sway each time, so a position set from
// elsewhere is overwritten on the next frame.
void ObjectTransformAnimation::Awake() {
  if (!trans) trans = engine::Ref<engine::Transform>(GetTransform());
  mPrePosVec = trans->GetPosition();
  mPreRotVec = trans->GetEulerAngles();
}

void ObjectTransformAnimation::Update() {
  engine::Transform* t = trans.Get();
  if (!t) return;
  // Unscaled time, so the sway keeps its pace when game time is slowed or paused.
  const double now = GetSceneObject()->GetWorld().GetTime().UnscaledTime();
  // The sine is taken in double and narrowed afterwards, because a large running time would lose
  // its fine steps in a float. With Speed 2 and Amplitude 0.5, the sway peaks at 0.5 after about
  // 0.785 s, when the sine's argument reaches a quarter turn.
  const float sway = static_cast<float>(std::sin(now * Speed)) * Amplitude;
  mDeltaPos = engine::Vector3(X ? sway : 0.0f, Y ? sway : 0.0f, Z ? sway : 0.0f);
  // LocalPos takes precedence, so a follow target is ignored while it is set.
  if (LocalPos) {
    t->SetLocalPosition(mPrePosVec + mDeltaPos);
  } else if (const engine::Transform* follow = IsFollowTarget ? FollowTarget.Get() : nullptr) {
    // Here the rest position acts as an offset from the target. If the target is missing, the
    // branch below uses it as a plain world position.
    t->SetPosition(mPrePosVec + mDeltaPos + follow->GetPosition());
  } else {
    t->SetPosition(mPrePosVec + mDeltaPos);
  }
  if (!RotEnable) return;
  const float turn = static_cast<float>(std::sin(now * RotSpeed)) * RotAmplitude;
  // The enabled axes share one angle and so swing in step.
  mDeltaRot = engine::Vector3(RotX ? turn : 0.0f, RotY ? turn : 0.0f, RotZ ? turn : 0.0f);
  if (LocalRot) t->SetLocalEulerAngles(mPreRotVec + mDeltaRot);
  else t->SetEulerAngles(mPreRotVec + mDeltaRot);
}

// Update adds to these kept angles instead of reading them back, since a rotation can be expressed
// by more than one set of Euler angles.
void Rotate::Start() { angle = GetTransform()->GetEulerAngles(); }

void Rotate::Update() {
  // 100 degrees per second: a frame of 0.02 s adds 2, and a full turn takes 3.6 s.
  angle.y += static_cast<float>(FrameSeconds(*this) * 100.0);
  GetTransform()->SetEulerAngles(angle);
}

void RotateAxisAnimation::LateUpdate() {
  const engine::Transform* target = Target.Get();
  if (!target || !enabled) return;
  engine::Transform& self = *GetTransform();
  // RotationFactor is in degrees per second, so 90 over a 0.02 s frame gives 1.8. A negative
  // factor turns the other way.
  const float degrees = RotationFactor * static_cast<float>(FrameSeconds(*this));
  const engine::Vector3 point = local ? target->GetLocalPosition() : target->GetPosition();
  // y, then x, then z; each axis read after the turns before it.
  if (y) RotateAround(self, point, local ? self.Up() : engine::Vector3::up, degrees);
  if (x) RotateAround(self, point, local ? self.Right() : engine::Vector3::right, degrees);
  if (z) RotateAround(self, point, local ? self.Forward() : engine::Vector3::forward, degrees);
}

void RegisterObjectTransformAnimation() {
  using T = ObjectTransformAnimation;
  engine::ClassBuilder<T>("ObjectTransformAnimation")
      .Base<engine::Component>()
      .ContentField("IsFollowTarget", &T::IsFollowTarget)
      .ContentField("FollowTarget", &T::FollowTarget)
      .ContentField("LocalPos", &T::LocalPos)
      .ContentField("X", &T::X)
      .ContentField("Y", &T::Y)
      .ContentField("Z", &T::Z)
      .ContentField("Speed", &T::Speed)
      .ContentField("Amplitude", &T::Amplitude)
      .ContentField("trans", &T::trans)
      .ContentField("LocalRot", &T::LocalRot)
      .ContentField("RotEnable", &T::RotEnable)
      .ContentField("RotX", &T::RotX)
      .ContentField("RotY", &T::RotY)
      .ContentField("RotZ", &T::RotZ)
      .ContentField("RotSpeed", &T::RotSpeed)
      .ContentField("RotAmplitude", &T::RotAmplitude);
}

void RegisterRotate() { engine::ClassBuilder<Rotate>("Rotate").Base<engine::Component>().ContentField("angle", &Rotate::angle); }

void RegisterRotateAxisAnimation() {
  using T = RotateAxisAnimation;
  // A factor set through the binding passes CheckFinite before it is stored; the axis flags are
  // plain fields.
  engine::ClassBuilder<T>("RotateAxisAnimation")
      .Base<engine::Component>()
      .Property("Target", [](const T& r) { return r.Target.Get(); },
                [](T& r, engine::Transform* t) { r.Target = engine::Ref<engine::Transform>(t); })
      .Field("enabled", &T::enabled)
      .Property("RotationFactor", [](const T& r) { return r.RotationFactor; },
                [](T& r, float v) { r.RotationFactor = CheckFinite("RotationFactor", "the factor", v); })
      .Field("x", &T::x)
      .Field("y", &T::y)
      .Field("z", &T::z)
      .Field("local", &T::local);
}

}  // namespace Vantor::View
