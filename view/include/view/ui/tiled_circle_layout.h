#pragma once
// TiledCircleLayOut (global): places the active children of its object along an arc of a circle of
// `radius` whose centre lies along `toCenter` from the origin, `offset` apart (arc spacing), the middle
// child at the origin. Child i of n gets k = (n - 1) / 2 - i and the direction -toCenter turned toward
// the side direction S by k x offset / (2 radius) radians (negative: away from S; the turn stops at S,
// and at the opposite of S away from it). S is down for toCenter.x > 0, up for x < 0; with x = 0,
// right for y > 0 and left otherwise. Lays out when enabled, and every frame with alwaysUpdate.
// Its fields are content-only (scripts do not see the class's members). Thread: main thread only.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

class TiledCircleLayOut final : public engine::Component {
 public:
  engine::Vector2 toCenter{0.0f, 1.0f};
  float radius = 200.0f;
  float offset = 20.0f;
  bool alwaysUpdate = false;

  void ReLayout();

 protected:
  void OnEnable() override;
  void Update() override;
};
