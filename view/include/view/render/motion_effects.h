#pragma once
// Components that move their own object without any script:
// - ObjectTransformAnimation: a sine sway of position (and, with RotEnable, of Euler angles) about the
//   base taken when it is created, t being the unscaled time since the World started (neither paused
//   nor scaled; the runner's clock, so runs repeat). Writes the local or world position / angles of
//   `trans` (its own transform unless set); in world mode it can add a followed object's position.
//   Nothing happens while `trans` is gone.
// - Rotate: 100 degrees a second about the vertical, from the world Euler angles it had before its
//   first frame (scaled frame time).
// - RotateAxisAnimation: after every frame's other work, turns its object about `Target` by
//   RotationFactor degrees a second (scaled frame time) for each of y, x, z that is set, in that order:
//   with `local`, about the Target's local position and the object's own axes; else about its world
//   position and the world axes. `enabled` is a flag of its own, not the component's enable state.
// These capture their base once and never re-read it, so a move by other code is overwritten the next
// frame. Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

class ObjectTransformAnimation final : public engine::Component {
 public:
  bool IsFollowTarget = false;
  engine::Ref<engine::Transform> FollowTarget;
  bool LocalPos = false;
  bool X = false;
  bool Y = true;
  bool Z = false;
  float Speed = 0.0f;
  float Amplitude = 0.0f;
  engine::Ref<engine::Transform> trans;
  bool LocalRot = false;
  bool RotEnable = false;
  bool RotX = false;
  bool RotY = true;
  bool RotZ = false;
  float RotSpeed = 5.0f;
  float RotAmplitude = 0.0f;
  engine::Vector3 mPrePosVec;
  engine::Vector3 mPreRotVec;
  engine::Vector3 mDeltaPos;
  engine::Vector3 mDeltaRot;

 protected:
  void Awake() override;
  void Update() override;
};

class Rotate final : public engine::Component {
 public:
  engine::Vector3 angle;

 protected:
  void Start() override;
  void Update() override;
};

class RotateAxisAnimation final : public engine::Component {
 public:
  engine::Ref<engine::Transform> Target;
  bool enabled = true;
  float RotationFactor = 5.0f;
  bool x = false;
  bool y = true;
  bool z = false;
  bool local = false;

 protected:
  void LateUpdate() override;
};

}  // namespace Vantor::View
