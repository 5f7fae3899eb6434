#pragma once
// ChapterArrow: a curved arrow ribbon from `start` through the bend `middle` to `end` (their local
// positions), built once when the object is created as a flat strip along a quadratic Bezier curve,
// and swept in on each enable by the instance material's "delta" (0 to 1, accelerating, after
// `detilTime` seconds of game time). The ribbon's u keeps the tail's and the head's proportions and
// stretches the middle.
//
// Contract
// - Needs a mesh filter, a mesh renderer (with a material, for the sweep) and the three transforms; a
//   missing one fails creation or the enable with a clear error (the hook runner logs it).
// - The mesh is this component's: it is destroyed with the component.
// - Disabling stops the sweep; enabling again starts it over from 0.
// Its fields are seen by scripts too, so that a script can place the three points.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Vantor::View {

class ChapterArrow final : public engine::Component {
 public:
  static constexpr int kCount = 50;
  static constexpr float kPointWidth = 30.0f;
  static constexpr float kHws = 0.25f;
  static constexpr engine::Vector2 kUv9{0.4f, 0.6f};

  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> end;
  engine::Ref<engine::Transform> middle;
  float detilTime = 0.0f;

  // The strip mesh (2 vertices per curve point, 6 indices per segment, uv per vertex), made in the
  // asset store.
  static engine::Mesh* CreateMesh(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& crossPoint,
                                  engine::Vector2 uv9, float pointWidth, float hws, int count);
  // count + 1 points of the curve p1 -> p3 bent by p2, into `bps`; returns the polyline length.
  static float GetBeziers(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3, int count,
                          std::vector<engine::Vector3>& bps);
  static engine::Vector3 GetBezierPoint(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3, float t);
  // `cur` moved sideways in the x-y plane, perpendicular to prev -> cur, by `offset`.
  static engine::Vector3 GetOffSetPoint(const engine::Vector3& cur, const engine::Vector3& prev, float offset);

  engine::Mesh* GetMesh() const { return mesh_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine ArrowAnimation(engine::Ref<engine::Material> mat);

  engine::Ref<engine::Mesh> mesh_;
};

}  // namespace Vantor::View
