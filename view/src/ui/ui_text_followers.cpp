/*
 * Holds small components that derive a UI transform from something they watch: the preferred width
 * of a text, the orthographic size of a camera, or the distance from a camera to a horizontal
 * plane. They recompute in Update or LateUpdate, and leave the transform as it was when a needed
 * reference or a finite distance is missing. HeroRoadArrowTool instead does its work in
 * UpdateContent, fitting the pieces of an arrow to its own rect.
 */
#include "view/ui/ui_text_followers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "foundation/math/t2m_math.h"

namespace Vantor::View {

void UITextFollow::Update() {
  const engine::Text* text = Text.Get();
  if (!text) return;
  const int width = static_cast<int>(text->GetPreferredWidth());
  // The offset is rebuilt only when the whole-number width changes, while the position is written
  // every time because the text itself may move.
  if (width != preferredWidth_) {
    preferredWidth_ = width;
    derivedOffset_ = {static_cast<float>(width), 0.0f, 0.0f};
  }
  GetTransform()->SetLocalPosition(text->GetTransform()->GetLocalPosition() + derivedOffset_ + Offset);
}

void UITextScaleFollow::Update() {
  engine::RectTransform* rect = RectTrans.Get();
  const engine::Text* text = Text.Get();
  // InitWidth is the divisor of the scale, so zero turns the component off. With InitWidth 100, a
  // text 150 wide gives an x scale of 1.5.
  if (!rect || !text || InitWidth == 0) return;
  const int width = static_cast<int>(text->GetPreferredWidth());
  if (width != preferredWidth_) {
    preferredWidth_ = width;
    scale_ = {static_cast<float>(width) / static_cast<float>(InitWidth), 1.0f, 1.0f};
  }
  rect->SetLocalScale(scale_);
  rect->SetLocalPosition(text->GetTransform()->GetLocalPosition() + Offset);
}

void UIToOrthSizeInOrth::LateUpdate() {
  // Looked up again whenever the reference is empty, so a main camera that appears later is still
  // picked up.
  if (!MainCamera.Get()) MainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  const engine::Camera* camera = MainCamera.Get();
  if (!camera) return;
  const float size = camera->orthographicSize;
  CurrentScale = size;
  // Maps the camera size from one range onto the other. With sizes 5 to 15 and scales 1 to 2, a
  // size of 10 gives t 0.5 and a scale of 1.5.
  const float t = engine::Mathf::InverseLerp(CameraSizeRange.x, CameraSizeRange.y, size);
  const float s = ScaleRange.x + (ScaleRange.y - ScaleRange.x) * t;
  GetTransform()->SetLocalScale({s, s, s});
}

void UIToOrthSizeInPerspective::LateUpdate() {
  const engine::Camera* camera = UICamera.Get();
  if (!camera) return;
  const engine::Transform* eye = camera->GetTransform();
  // The distance runs along the camera's forward ray to the plane at this object's own height plus
  // Offset.
  const float d = T2MMath::GetPlaneCrossDistance(engine::Ray(eye->GetPosition(), eye->Forward()),
                                                 GetTransform()->GetPosition().y + Offset);
  if (!std::isfinite(d)) return;
  // The scale never falls below 1. With DefaultScaleDistance 20, a distance of 30 gives 1.5, while
  // a distance of 10 gives 0.5 and is raised to 1.
  const float s = std::max(1.0f, d / DefaultScaleDistance);
  if (!std::isfinite(s)) return;  // DefaultScaleDistance 0
  GetTransform()->SetLocalScale({s, s, s});
}

namespace {

// Reads the whole size and writes it back, so the other axis keeps its value.
void SetWidth(engine::RectTransform& rect, float width) {
  engine::Vector2 size = rect.GetSizeDelta();
  size.x = width;
  rect.SetSizeDelta(size);
}

void SetHeight(engine::RectTransform& rect, float height) {
  engine::Vector2 size = rect.GetSizeDelta();
  size.y = height;
  rect.SetSizeDelta(size);
}

void SetAnchoredX(engine::RectTransform& rect, float x) {
  engine::Vector2 at = rect.GetAnchoredPosition();
  at.x = x;
  rect.SetAnchoredPosition(at);
}

}  // namespace

// The order of rts matters: shaft, bend, head. Types below 4 set only the shaft's width and the
// bend's position, types 4 to 7 also set the bend's height, and higher types use a layout built on
// half the width.
void HeroRoadArrowTool::UpdateContent() {
  const engine::RectTransform* own = engine::RectTransform::Of(this);
  if (!own) return;
  const engine::Rect r = own->GetRect();
  engine::RectTransform* shaft = !rts.empty() ? rts[0].Get() : nullptr;
  engine::RectTransform* bend = rts.size() > 1 ? rts[1].Get() : nullptr;
  engine::RectTransform* head = rts.size() > 2 ? rts[2].Get() : nullptr;
  // Exactly three entries are required; a longer list does not qualify.
  const bool three = rts.size() == 3 && shaft && bend && head;
  if (type < 8) {
    if (rts.size() > 1 && shaft && bend) {
      const float a = r.width + pixGap;
      SetWidth(*shaft, a);
      SetAnchoredX(*bend, a + pixGap2);
    }
    if (type < 4 || !three) return;
    // With a height of 100, a head size x of 20 and pixGap3 of 5, the bend becomes 50 - 20 + 5 =
    // 35 high.
    SetHeight(*bend, r.height * 0.5f - head->GetSizeDelta().x + pixGap3);
    return;
  }
  if (!three) return;
  const float a = r.width * 0.5f;
  SetWidth(*shaft, a);
  SetAnchoredX(*bend, a - pixGap);
  SetHeight(*bend, r.height * 0.5f - head->GetSizeDelta().y + pixGap2);
  // Must follow the move of the bend, whose new position is read back here. With width 200, pixGap
  // 10 and a bend 12 wide, the bend sits at 90 and the head becomes 200 - 90 - 12 + 10 = 108 wide.
  SetWidth(*head, r.width - bend->GetAnchoredPosition().x - bend->GetSizeDelta().x + pixGap);
}

void RegisterUITextFollow() {
  engine::ClassBuilder<UITextFollow>("UITextFollow")
      .Base<engine::Component>()
      .ContentField("Text", &UITextFollow::Text)
      .ContentField("Offset", &UITextFollow::Offset);
}

void RegisterUITextScaleFollow() {
  using T = UITextScaleFollow;
  engine::ClassBuilder<T>("UITextScaleFollow")
      .Base<engine::Component>()
      .ContentField("RectTrans", &T::RectTrans)
      .ContentField("Text", &T::Text)
      .ContentField("InitWidth", &T::InitWidth)
      .ContentField("Offset", &T::Offset);
}

void RegisterUIToOrthSizeInOrth() {
  using T = UIToOrthSizeInOrth;
  engine::ClassBuilder<T>("UIToOrthSizeInOrth")
      .Base<engine::Component>()
      .ContentField("CameraSizeRange", &T::CameraSizeRange)
      .ContentField("ScaleRange", &T::ScaleRange)
      .ContentField("CurrentScale", &T::CurrentScale)
      .ContentField("MainCamera", &T::MainCamera);
}

void RegisterUIToOrthSizeInPerspective() {
  using T = UIToOrthSizeInPerspective;
  engine::ClassBuilder<T>("UIToOrthSizeInPerspective")
      .Base<engine::Component>()
      .ContentField("UICamera", &T::UICamera)
      .ContentField("DefaultScaleDistance", &T::DefaultScaleDistance)
      .ContentField("Offset", &T::Offset);
}

void RegisterHeroRoadArrowTool() {
  using T = HeroRoadArrowTool;
  engine::ClassBuilder<T>("HeroRoadArrowTool")
      .Base<engine::Component>()
      .Field("type", &T::type)
      .Field("pixGap", &T::pixGap)
      .Field("pixGap2", &T::pixGap2)
      .Field("pixGap3", &T::pixGap3)
      .Field("rts", &T::rts)
      .Method("UpdateContent", &T::UpdateContent);
}

}  // namespace Vantor::View
