/*
 * Places the active children along an arc of the given radius whose centre lies in the toCenter
 * direction. ReLayout spreads them evenly to both sides of the local origin, and runs on enable
 * and, with alwaysUpdate, on every Update.
 */
#include "view/ui/tiled_circle_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace {

constexpr float kPi = 3.14159265f;

engine::Vector2 Rotated(const engine::Vector2& v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// `from` turned toward `to` by `radians` (both unit vectors in the screen plane); a positive turn
// stops at `to`, a negative one at the opposite of `to`.
engine::Vector2 TurnToward(const engine::Vector2& from, const engine::Vector2& to, float radians) {
  // Rounding can push the dot product slightly past 1, for which acos would return NaN.
  const float between = std::acos(std::clamp(from.x * to.x + from.y * to.y, -1.0f, 1.0f));
  // With `to` at a right angle to `from`, the turn is held between -90 and 90 degrees.
  const float step = radians >= 0.0f ? std::min(radians, between) : std::max(radians, between - kPi);
  const float side = from.x * to.y - from.y * to.x;  // which way round leads to `to`
  return Rotated(from, side < 0.0f ? -step : step);
}

}  // namespace

void TiledCircleLayOut::OnEnable() { ReLayout(); }

void TiledCircleLayOut::Update() {
  if (alwaysUpdate) ReLayout();
}

void TiledCircleLayOut::ReLayout() {
  const engine::Vector2 toward = toCenter.normalized();
  const engine::Vector2 c = toward * radius;
  engine::Vector2 side;
  if (toCenter.x != 0.0f)
    side = toCenter.x > 0.0f ? engine::Vector2{0.0f, -1.0f} : engine::Vector2{0.0f, 1.0f};
  else
    side = toCenter.y > 0.0f ? engine::Vector2{1.0f, 0.0f} : engine::Vector2{-1.0f, 0.0f};

  std::vector<engine::Transform*> active;
  for (engine::Transform* child : GetTransform()->Children())
    if (child->GetSceneObject()->ActiveSelf()) active.push_back(child);
  const float n = static_cast<float>(active.size());
  const engine::Vector2 away = toward * -1.0f;
  for (std::size_t i = 0; i < active.size(); ++i) {
    // Steps from the middle of the row: 3 children get 1, 0, -1 and 4 get 1.5, 0.5, -0.5, -1.5.
    const float k = (n - 1.0f) * 0.5f - static_cast<float>(i);
    engine::Vector2 dir = away;
    // With 3 children, offset 100 and radius 500 the turns are 0.1, 0 and -0.1 radians, which puts
    // neighbours 50 apart along the arc. The radius test avoids a division by zero.
    if (std::fabs(k) >= 0.0001f && radius != 0.0f) dir = TurnToward(away, side, k * offset / (2.0f * radius));
    const engine::Vector2 at = c + dir * radius;
    active[i]->SetLocalPosition({at.x, at.y, 0.0f});
  }
}

namespace Vantor::View {

void RegisterTiledCircleLayOut() {
  using T = TiledCircleLayOut;
  engine::ClassBuilder<T>("TiledCircleLayOut")
      .Base<engine::Component>()
      .ContentField("toCenter", &T::toCenter)
      .ContentField("radius", &T::radius)
      .ContentField("offset", &T::offset)
      .ContentField("alwaysUpdate", &T::alwaysUpdate);
}

}  // namespace Vantor::View
