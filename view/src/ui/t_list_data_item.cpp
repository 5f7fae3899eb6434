/*
 * One row of a list: its data and position last as long as the row, while its item is borrowed
 * from the list's pool only when in view. The list calls UpdatePos on scrolling or relayout, and
 * that call attaches, moves or releases the item. Clear returns an item for reuse, whereas Destroy
 * removes it from the world.
 */
#include "view/ui/t_list_data_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "view/ui/t_list.h"

namespace Vantor::View {

using engine::RectTransform;

// Distances run down from the top of the view, and a row that just touches either edge counts as
// shown.
bool TListDataItem::JudgeShouldShow(float at) const { return at + size >= 0.0f && at <= parent->maskSize; }

float TListDataItem::ShouldPos() const { return parent->currentPos + pos; }

// Returns true only when an item was attached in this call, which tells the list to render it.
bool TListDataItem::UpdatePos() {
  shouldPos = parent->currentPos + pos;
  const bool show = JudgeShouldShow(shouldPos);
  bool attached = false;
  if (show && !item) {
    TList::ItemPool* pool = parent->PrefabPool();
    // A pooled copy destroyed by other code is passed over; with none free the pool makes one.
    while (pool) {
      // Read before Get: if nothing was free and the result is still empty, making a copy failed,
      // and trying again could loop for ever.
      const bool hadFree = pool->FreeCount() > 0;
      item = pool->Get();
      if (item || !hadFree) break;
    }
    if (TListItem* shown = item.Get()) {
      shown->GetSceneObject()->SetActive(true);
      shown->id = id;
      if (parent->isSelectable)
        if (auto* selectable = dynamic_cast<TListItemSelectable*>(shown)) selectable->isSelected = isSelected;
      rt = engine::Ref<RectTransform>(RectTransform::Of(shown));
      attached = true;
    }
  } else if (!show && item) {
    Clear();
  }
  if (show && item) {
    UpdateAnchoredPosition();
    UpdateSize();
  }
  return attached;
}

void TListDataItem::UpdateAnchoredPosition() {
  // shouldPos grows downwards but UI y grows upwards, hence the minus sign.
  if (RectTransform* rect = rt.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, -shouldPos});
}

void TListDataItem::UpdateSize() {
  if (RectTransform* rect = rt.Get()) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
}

void TListDataItem::Clear() {
  if (TListItem* shown = item.Get()) {
    shown->GetSceneObject()->SetActive(false);
    if (TList::ItemPool* pool = parent->PrefabPool()) pool->PushBack(item);
  }
  item = {};
  rt = {};
}

void TListDataItem::Destroy() {
  if (TListItem* shown = item.Get()) {
    shown->Destroy();
    shown->GetSceneObject()->GetWorld().DestroyImmediate(shown->GetSceneObject());
  }
  item = {};
  rt = {};
}

void TListCircleDataItem::UpdateAnchoredPosition() {
  RectTransform* rect = rt.Get();
  const RectTransform* list = RectTransform::Of(parent);
  if (!rect || !list) return;
  // Rows follow a circle of radius r, with d the row centre's distance from the middle of the
  // view. For a box 300 by 400 and length 0.5, r is max(200, 150) = 200. A row of height 40 at 180
  // has d = 0 and x = 0; at 60 it has d = 120 and x = 200 - 160 = 40.
  const engine::Rect box = list->GetRect();
  // Only a TCircleList makes these rows.
  const float r = std::max(box.height * 0.5f, static_cast<const TCircleList*>(parent)->length * box.width);
  // A row farther from the middle than the radius sits at the arc's end rather than at NaN.
  const float d = std::min(std::abs(-size * 0.5f - shouldPos + box.height * 0.5f), r);
  rect->SetAnchoredPosition({r - std::sqrt(r * r - d * d), -shouldPos});
}

}  // namespace Vantor::View
