#pragma once
// TListDataItem: one row of a TList (not a component, not visible to scripts): its id, score and
// height, its top `pos` in content coordinates (growing downwards) and `shouldPos` = pos + the list's
// currentPos. While the row overlaps the visible area (shouldPos + size >= 0 and shouldPos <=
// maskSize) it holds an item object from the list's pool, placed at anchored y = -shouldPos.
// TListCircleDataItem bends visible rows along an arc of the list's TCircleList::length.
// The list owns its rows; `parent` is the owner.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "view/ui/t_list_item.h"

namespace Vantor::View {

class TList;

class TListDataItem {
 public:
  TListDataItem(TList& list, int id_, int score_, float size_) : id(id_), score(score_), size(size_), parent(&list) {}
  virtual ~TListDataItem() = default;
  TListDataItem(const TListDataItem&) = delete;
  TListDataItem& operator=(const TListDataItem&) = delete;

  int index = 0;
  int id = 0;
  int score = 0;
  float size = 0.0f;
  TList* parent;
  float pos = 0.0f;
  float shouldPos = 0.0f;
  bool isSelected = false;
  engine::Ref<TListItem> item;
  engine::Ref<engine::RectTransform> rt;

  // Takes or returns the item for the row's visibility and places it; true when an item was attached.
  virtual bool UpdatePos();
  virtual void UpdateAnchoredPosition();
  virtual void UpdateSize();
  // Hands the item, when there is one, back to the list's pool.
  void Clear();
  bool JudgeShouldShow(float at) const;
  // pos + the list's currentPos now: `shouldPos` is kept only for rows the last pass visited.
  float ShouldPos() const;
  // Releases the item's references and destroys its object at once (the list's teardown).
  void Destroy();
};

class TListCircleDataItem final : public TListDataItem {
 public:
  using TListDataItem::TListDataItem;
  void UpdateAnchoredPosition() override;
};

}  // namespace Vantor::View
