/*
 * Keeps UI rectangles in step with one another: UISizeFollow pushes its own size to followers,
 * while other components pull a width from a child or a followed object and resize themselves.
 * Size writes go through SetWidth and SetHeight, which keep the current anchors. A missing
 * reference skips the step that needs it. UISizeFollow and SyncGameObject act when called, whereas
 * UISyncChildWidth works in every Update. Small helpers pass on dimension changes or switch a list
 * of objects together, and the Register functions describe the types to the engine.
 */
#include "view/ui/size_followers.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

namespace {

using Axis = engine::RectTransform::Axis;

engine::Vector2 SizeOf(const engine::RectTransform& rect) {
  const engine::Rect r = rect.GetRect();
  return {r.width, r.height};
}

void SetWidth(engine::RectTransform& rect, float width) { rect.SetSizeWithCurrentAnchors(Axis::Horizontal, width); }
void SetHeight(engine::RectTransform& rect, float height) { rect.SetSizeWithCurrentAnchors(Axis::Vertical, height); }

// A width then the current height again, as the layouts that read these expect both set.
void SetWidthKeepHeight(engine::RectTransform& rect, float width) {
  SetWidth(rect, width);
  // The height is read after the width is set, so a height that changed with the width is the one
  // kept.
  SetHeight(rect, rect.GetRect().height);
}

}  // namespace

// Pushes this rectangle's size plus padding to each follower, then to target_follower. With an own
// width of 200 and padding left 8, right 12, a follower gets 220.
void UISizeFollow::Changed() {
  changed_ = true;
  const engine::RectTransform* own = engine::RectTransform::Of(this);
  if (!own) return;
  // One copy taken before the writes, so resizing a follower that alters this rectangle cannot
  // change what later followers get.
  const engine::Vector2 size = SizeOf(*own);
  for (const auto& item : follows) {
    engine::RectTransform* follower = item ? item->follower.Get() : nullptr;
    if (!follower) continue;
    if (item->followWidth) SetWidth(*follower, static_cast<float>(item->padding.left + item->padding.right) + size.x);
    if (item->followHeight) SetHeight(*follower, static_cast<float>(item->padding.top + item->padding.bottom) + size.y);
  }
  // Written last and on both axes, so it overrides an entry in follows that names the same
  // rectangle.
  if (engine::RectTransform* target = target_follower.Get()) {
    SetWidth(*target, static_cast<float>(padding.left + padding.right) + size.x);
    SetHeight(*target, static_cast<float>(padding.top + padding.bottom) + size.y);
  }
  changed_ = false;
}

void UISyncChildWidth::Awake() { own_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this)); }

void UISyncChildWidth::Update() {
  engine::RectTransform* own = own_.Get();
  const engine::RectTransform* child = childNode.Get();
  if (!own || !child) return;
  // The child's own scale counts towards its width, and the cast drops the fraction before the
  // minimum applies: 101 * 1.5 + 10 = 161.5 gives 161, or 200 when minWidth is 200.
  const int w = static_cast<int>(child->GetRect().width * child->GetLocalScale().x + static_cast<float>(offsetWidth));
  SetWidthKeepHeight(*own, static_cast<float>(std::max(w, minWidth)));
}

// Caches both rectangles for UpdateWidth, which skips its width step while either is missing. A
// lost FollowGo clears mFollowTrans rather than leaving the former one.
void SyncGameObject::RememberRects() {
  mMainNode = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
  engine::SceneObject* follow = FollowGo.Get();
  mFollowTrans = engine::Ref<engine::RectTransform>(follow ? engine::RectTransform::Of(follow) : nullptr);
}

void SyncGameObject::Begin() {
  engine::SceneObject* follow = FollowGo.Get();
  if (!follow) return;
  follow->SetActive(true);
  // The rectangles must be remembered before UpdateWidth, or its width step finds none on the
  // first pass.
  if (IsSyncWidth) RememberRects();
  UpdateWidth();
}

void SyncGameObject::OnDisable() {
  if (engine::SceneObject* follow = FollowGo.Get()) follow->SetActive(false);
}

void SyncGameObject::SetFollowActive(bool isActive) {
  if (engine::SceneObject* follow = FollowGo.Get()) follow->SetActive(isActive);
  if (IsSyncWidth) RememberRects();
}

void SyncGameObject::UpdateWidth() {
  engine::SceneObject* follow = FollowGo.Get();
  if (!follow) return;
  // Position goes from this object to the followed one, while width travels the other way, from
  // the followed rectangle to this.
  follow->GetTransform()->SetPosition(GetTransform()->GetPosition());
  if (engine::LayoutElement* element = LayoutElement.Get()) {
    if (const engine::Text* text = FollowText.Get()) {
      const float preferred = text->GetPreferredWidth();
      // An unchanged preferred width is not written again, sparing the layout element a needless
      // update.
      if (preferred != element->GetPreferredWidth()) element->SetPreferredWidth(preferred);
    }
  }
  engine::RectTransform* own = mMainNode.Get();
  const engine::RectTransform* followRect = mFollowTrans.Get();
  if (!IsSyncWidth || !own || !followRect) return;
  // A followed width of 120.7 with OffsetWidth 16 gives 136; a MinWidth of 150 raises that to 150.
  const int w = std::max(static_cast<int>(followRect->GetRect().width + static_cast<float>(OffsetWidth)), MinWidth);
  if (own->GetSizeDelta().x != static_cast<float>(w)) SetWidthKeepHeight(*own, static_cast<float>(w));
}

void TELayoutElem::Awake() { rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this)); }

void OnTransformChangeEvent::OnRectTransformDimensionsChange() {
  if (OnChanged) OnChanged();
}

void ActiveFollow::SetAll(bool active) {
  for (const auto& follow : follows)
    if (engine::SceneObject* object = follow.Get()) object->SetActive(active);
}

void RegisterRectOffset() {
  engine::ClassBuilder<RectOffset>("RectOffset", engine::ClassKind::Value)
      .Constructor<>()
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

void RegisterUISizeFollow() {
  using T = UISizeFollow;
  engine::ClassBuilder<T::FollowItem>("UISizeFollow.FollowItem")
      .Constructor([] { return std::make_shared<T::FollowItem>(); })
      .ContentField("follower", &T::FollowItem::follower)
      .ContentField("padding", &T::FollowItem::padding)
      .ContentField("followWidth", &T::FollowItem::followWidth)
      .ContentField("followHeight", &T::FollowItem::followHeight);
  engine::ClassBuilder<T>("UISizeFollow")
      .Base<engine::Component>()
      .ContentField("target_follower", &T::target_follower)
      .ContentField("padding", &T::padding)
      .ContentField("follows", &T::follows);
}

void RegisterUISyncChildWidth() {
  using T = UISyncChildWidth;
  engine::ClassBuilder<T>("Assets.Morvane.Scripts.UILayout.UISyncChildWidth")
      .Base<engine::Component>()
      .ContentField("childNode", &T::childNode)
      .ContentField("offsetWidth", &T::offsetWidth)
      .ContentField("minWidth", &T::minWidth);
}

void RegisterSyncGameObject() {
  using T = SyncGameObject;
  // This registration exposes SetFollowActive and UpdateWidth as methods, but not Begin.
  engine::ClassBuilder<T>("SyncGameObject")
      .Base<engine::Component>()
      .Field("FollowGo", &T::FollowGo)
      .Field("FollowText", &T::FollowText)
      .Field("LayoutElement", &T::LayoutElement)
      .Field("IsSyncWidth", &T::IsSyncWidth)
      .Field("OffsetWidth", &T::OffsetWidth)
      .Field("MinWidth", &T::MinWidth)
      .Field("mMainNode", &T::mMainNode)
      .Field("mFollowTrans", &T::mFollowTrans)
      .Method("SetFollowActive", &T::SetFollowActive)
      .Method("UpdateWidth", &T::UpdateWidth);
}

void RegisterTELayoutElem() {
  engine::ClassBuilder<TELayoutElem>("TELayoutElem")
      .Base<engine::LayoutElement>()
      .ContentField("rectTransform", &TELayoutElem::rectTransform);
}

void RegisterOnTransformChangeEvent() {
  engine::ClassBuilder<OnTransformChangeEvent>("OnTransformChangeEvent")
      .Base<engine::Component>()
      .Field("OnChanged", &OnTransformChangeEvent::OnChanged);
}

void RegisterActiveFollow() {
  engine::ClassBuilder<ActiveFollow>("ActiveFollow")
      .Base<engine::Component>()
      .ContentField("follows", &ActiveFollow::follows);
}

}  // namespace Vantor::View
