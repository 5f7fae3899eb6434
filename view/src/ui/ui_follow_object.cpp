/*
 * Puts a UI element at the position of a target transform, converted to suit the render mode of
 * its canvas, and can also keep it on screen and scale it by camera distance. Start has to run
 * before Follow is useful, since it caches the rect, the render mode and the canvas camera. Until
 * then SetTarget only stores the target.
 */
#include "view/ui/ui_follow_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "foundation/math/t2m_math.h"
#include "view/render/billboard_camera.h"

namespace Vantor::View {

using RenderMode = engine::Canvas::RenderMode;

void UIFollowObject::SetTarget(engine::Transform* target) {
  target_ = engine::Ref<engine::Transform>(target);
  if (started_) Follow();
}

void UIFollowObject::Start() {
  rect_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
  engine::Canvas* canvas = GetTransform()->GetRoot()->GetSceneObject()->GetComponentInChildren<engine::Canvas>(true);
  canvas_ = engine::Ref<engine::Canvas>(canvas);
  if (canvas) {
    mode_ = canvas->GetRenderMode();
    if (mode_ == RenderMode::ScreenSpaceCamera) canvasCamera_ = engine::Ref<engine::Camera>(canvas->GetWorldCamera());
  }
  started_ = true;
}

void UIFollowObject::Follow() {
  engine::Camera* scene = BillboardCamera::CurrentCamera();
  // Overwritten on every call, so a camera switch takes effect at once and a value assigned from
  // outside does not last.
  followCamera = engine::Ref<engine::Camera>(scene);
  const engine::Transform* target = target_.Get();
  if (!target) return;

  engine::Vector3 p = target->GetPosition() + offset;
  const engine::Camera* canvasCamera = canvasCamera_.Get();
  // Viewport coordinates do not depend on either camera's world, so they carry the point from the
  // scene camera into the canvas camera's space. Without a canvas camera the next branch places
  // the element in screen pixels instead.
  if (mode_ == RenderMode::ScreenSpaceCamera && scene && canvasCamera) {
    p = canvasCamera->ViewportToWorldPoint(scene->WorldToViewportPoint(p));
  } else if (mode_ != RenderMode::WorldSpace) {
    if (!scene) return;
    p = scene->WorldToScreenPoint(p);
  }

  engine::Transform* own = GetTransform();
  const engine::Vector3 current = own->GetPosition();
  engine::Vector3 placed{x ? p.x : current.x, y ? p.y : current.y, z ? p.z : current.z};
  // The half size serves as the margin. A 200 wide element on a 1920 wide screen keeps x between
  // 100 and 1820, so 1900 becomes 1820.
  if (isInScreen && mode_ != RenderMode::WorldSpace) {
    const engine::AppFacts& facts = GetSceneObject()->GetWorld().Facts();
    const engine::Rect r = rect_.Get() ? rect_->GetRect() : engine::Rect{};
    // Not std::clamp: an element wider than the screen would give it a low bound above its high one.
    placed.x = std::min(std::max(placed.x, r.width / 2), static_cast<float>(facts.screenWidth) - r.width / 2);
    placed.y = std::min(std::max(placed.y, r.height / 2), static_cast<float>(facts.screenHeight) - r.height / 2);
  }
  own->SetPosition(placed);

  if (isWithScale && scene) {
    const engine::Transform* eye = scene->GetTransform();
    const float d = T2MMath::GetPlaneCrossDistance(engine::Ray(eye->GetPosition(), eye->Forward()), 0.0f);
    // A view ray that gives no finite distance to the plane at height 0 leaves the last scale in
    // place. With defaultScaleDistance 10 and scaleDelta 0.1, a distance of 12 gives 1.2 and a
    // distance of 5 gives 0.5.
    if (std::isfinite(d)) {
      const float s = 1.0f + (d - defaultScaleDistance) * scaleDelta;
      own->SetLocalScale({s, s, s});
    }
  }

  if (!target->GetSceneObject()->ActiveInHierarchy()) GetSceneObject()->SetActive(false);
}

void RegisterUIFollowObject() {
  using T = UIFollowObject;
  engine::ClassBuilder<T>("UIFollowObject")
      .Base<engine::Component>()
      .Property("target", &T::GetTarget, &T::SetTarget)
      .Field("followCamera", &T::followCamera)
      .Field("offset", &T::offset)
      .Field("x", &T::x)
      .Field("y", &T::y)
      .Field("z", &T::z)
      .Field("isInScreen", &T::isInScreen)
      .Field("isWithScale", &T::isWithScale)
      .Field("defaultScaleDistance", &T::defaultScaleDistance)
      .Field("scaleDelta", &T::scaleDelta);
}

}  // namespace Vantor::View
