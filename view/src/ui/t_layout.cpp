/*
 * Lines up child items in a row or column and shares the layout's length among them. Items join
 * and leave through FindParent and RemoveFromParent, and their changes only mark the layout, so
 * many changes in a frame cost one Rebuild in LateUpdate. Rebuild measures the fixed items,
 * divides what is left, then places everything in sort order. Setting the direction is the
 * exception and rebuilds at once.
 */
#include "view/ui/t_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

namespace {

using Axis = engine::RectTransform::Axis;

bool Vertical(TLayoutDirection dir) { return dir == TLayoutDirection::Vertical; }

// A fixed size is multiplied by the item's own scale along the layout direction, so a forceSize of
// 100 at scale 0.5 takes up 50.
float AxisScale(const TLayoutItem& item, TLayoutDirection dir) {
  const engine::Vector3 scale = item.GetTransform()->GetLocalScale();
  return Vertical(dir) ? scale.y : scale.x;
}

}  // namespace

void TLayout::SetDir(TLayoutDirection value) {
  if (value == dir_) return;
  dir_ = value;
  Rebuild();
}

void TLayout::AddChild(TLayoutItem* item) {
  items.emplace_back(item);
  Sort();
  MarkAsRebuild();
}

void TLayout::RemoveChild(TLayoutItem* item) {
  const auto found = std::find_if(items.begin(), items.end(), [item](const auto& ref) { return ref.Get() == item; });
  if (found != items.end()) items.erase(found);
  Sort();
  MarkAsRebuild();
}

void TLayout::Sort() {
  // Dead references go first because the comparison below dereferences both sides. The sort is
  // stable, so items with equal indexes keep the order they were added in.
  std::erase_if(items, [](const auto& ref) { return !ref.Get(); });
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a->GetSortIndex() < b->GetSortIndex();
  });
}

void TLayout::OnEnable() {
  // The list is built afresh from the active direct children, whatever items have added themselves
  // before.
  items.clear();
  const engine::Transform* own = GetTransform();
  for (std::size_t i = 0; i < own->ChildCount(); ++i) {
    engine::SceneObject* child = own->GetChild(i)->GetSceneObject();
    if (!child->ActiveInHierarchy()) continue;
    if (auto* item = child->GetComponent<TLayoutItem>()) {
      // With parent set here, an item whose own OnEnable runs later first removes this entry in
      // FindParent and then adds itself, so it is not listed twice.
      item->parent = engine::Ref<TLayout>(this);
      items.emplace_back(item);
    }
  }
  Sort();
  MarkAsRebuild();
}

void TLayout::LateUpdate() {
  if (shouldRebuild) Rebuild();
}

void TLayout::Rebuild() {
  // Cleared before the early return below; otherwise a layout without a RectTransform would retry
  // every frame.
  shouldRebuild = false;
  // Also drops dead references, which lets the loops below dereference each entry unchecked.
  Sort();
  const engine::RectTransform* own = engine::RectTransform::Of(this);
  if (!own) return;
  const engine::Rect area = own->GetRect();
  const float length = Vertical(dir_) ? area.height : area.width;

  float fixedTotal = 0.0f;
  float weightSum = 0.0f;
  int fixedCount = 0;
  int weightedCount = 0;
  int placeable = 0;
  for (const auto& ref : items) {
    TLayoutItem& item = *ref;
    // An item without a RectTransform cannot be placed, so it takes no part in the totals.
    if (!engine::RectTransform::Of(&item)) continue;
    ++placeable;
    if (item.GetForceSize() > 0.0f) {
      fixedTotal += AxisScale(item, dir_) * item.GetForceSize();
      ++fixedCount;
    } else if (item.GetPercent() > 0.0f) {
      weightSum += item.GetPercent();
      ++weightedCount;
    } else {
      item.ResetPercent();
    }
  }

  // With a length of 300, one fixed item of 100 and weights 1 and 3, the rest is 200 and the
  // weighted items get 50 and 150. With no weights at all, two remaining items would get 100 each.
  const float rest = length - fixedTotal;
  for (const auto& ref : items) {
    TLayoutItem& item = *ref;
    if (item.GetForceSize() > 0.0f) {
      item.shouldSize = AxisScale(item, dir_) * item.GetForceSize();
    } else if (rest <= 0.0f) {
      // Not s x forceSize: a negative forceSize would give a negative length; the rest is used up.
      item.shouldSize = 0.0f;
    } else if (weightedCount > 0) {
      // The weight is floored at zero so that no length comes out negative.
      item.shouldSize = rest * std::max(item.GetPercent(), 0.0f) / weightSum;
    } else {
      item.shouldSize = rest / static_cast<float>(placeable - fixedCount);
    }
  }

  engine::Vector2 point{0.0f, 0.0f};
  for (const auto& ref : items) {
    TLayoutItem& item = *ref;
    engine::RectTransform* rect = engine::RectTransform::Of(&item);
    if (!rect) continue;
    rect->SetAnchoredPosition(point);
    if (Vertical(dir_)) {
      // FindParent puts both anchors on one point, so the size delta is the item's full size.
      // Across the layout direction an item fills the whole area.
      rect->SetSizeDelta({area.width, item.shouldSize});
      // UI y grows upwards, so a column runs down from the top with falling y.
      point.y -= item.shouldSize;
    } else {
      rect->SetSizeDelta({item.shouldSize, area.height});
      point.x += item.shouldSize;
    }
    // The layout's own placement is no change of the item: without this every rebuild would ask for
    // the next one.
    rect->SetHasChanged(false);
  }
}

// Shared by the three setters: an unchanged value returns early and asks for no rebuild.
void TLayoutItem::Set(float& field, float value) {
  if (field == value) return;
  field = value;
  UpdateParent();
}

void TLayoutItem::SetForceSize(float value) { Set(forceSize_, value); }
void TLayoutItem::SetPercent(float value) { Set(percent_, value); }
void TLayoutItem::SetSortIndex(float value) { Set(sortIndex_, value); }

void TLayoutItem::UpdateParent() {
  if (TLayout* layout = parent.Get()) {
    layout->Sort();
    layout->MarkAsRebuild();
  }
}

void TLayoutItem::FindParent() {
  // Leaving the old layout first keeps the item from being listed in two layouts, or twice in one.
  RemoveFromParent();
  TLayout* layout = GetSceneObject()->GetComponentInParent<TLayout>();
  if (!layout) return;
  if (engine::RectTransform* rect = engine::RectTransform::Of(this)) {
    // Rebuild's positions count from the layout's top left corner, so anchors and pivot are pinned
    // there.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
  }
  parent = engine::Ref<TLayout>(layout);
  layout->AddChild(this);
}

void TLayoutItem::RemoveFromParent() {
  if (TLayout* layout = parent.Get()) layout->RemoveChild(this);
  parent = {};
}

void TLayoutItem::OnEnable() {
  isEnable = true;
  FindParent();
}

void TLayoutItem::OnDisable() {
  isEnable = false;
  RemoveFromParent();
}

void TLayoutItem::Update() {
  engine::Transform* own = GetTransform();
  // Polling the changed flag catches edits made directly on the transform, such as a new scale,
  // which alters a fixed item's length. Clearing it makes one change ask for one rebuild.
  if (!own->HasChanged()) return;
  own->SetHasChanged(false);
  UpdateParent();
}

void TLayoutItem::OnBeforeTransformParentChanged() {
  // The move comes as a pair of calls: the item leaves its old layout here and looks for a new one
  // in OnTransformParentChanged. A disabled item skips both and searches in OnEnable.
  isBeforeChanged = true;
  if (isEnable) RemoveFromParent();
}

void TLayoutItem::OnTransformParentChanged() {
  if (isBeforeChanged && isEnable) FindParent();
  isBeforeChanged = false;
}

void RegisterTLayoutDirection() {
  engine::EnumBuilder<TLayoutDirection>("TLayoutDirection")
      .Value("Horizontal", TLayoutDirection::Horizontal)
      .Value("Vertical", TLayoutDirection::Vertical);
}

void RegisterTLayout() {
  engine::ClassBuilder<TLayout>("TLayout")
      .Base<engine::Component>()
      .Property("dir", &TLayout::GetDir, &TLayout::SetDir)
      .Method("AddChild", &TLayout::AddChild)
      .Method("RemoveChild", &TLayout::RemoveChild)
      .Method("Sort", &TLayout::Sort)
      .Method("MarkAsRebuild", &TLayout::MarkAsRebuild)
      .Method("Rebuild", &TLayout::Rebuild);
}

// The three properties go through Set and so notify the layout; writing shouldSize or parent does
// not.
void RegisterTLayoutItem() {
  engine::ClassBuilder<TLayoutItem>("TLayoutItem")
      .Base<engine::Component>()
      .Property("forceSize", &TLayoutItem::GetForceSize, &TLayoutItem::SetForceSize)
      .Property("percent", &TLayoutItem::GetPercent, &TLayoutItem::SetPercent)
      .Property("sortIndex", &TLayoutItem::GetSortIndex, &TLayoutItem::SetSortIndex)
      .Field("shouldSize", &TLayoutItem::shouldSize)
      .Field("parent", &TLayoutItem::parent)
      .Method("FindParent", &TLayoutItem::FindParent)
      .Method("UpdateParent", &TLayoutItem::UpdateParent);
}

}  // namespace Vantor::View
