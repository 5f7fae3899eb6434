#pragma once
// TList: a TScroller whose rows (id, integer score, height) stay sorted by score (ascending with
// `sortClock`, ties by id), `gap` apart with half a gap above the first and below the last. Only rows
// overlapping the visible area hold an item object, taken from a pool of copies of `itemPrefab` and
// filled by onRenderFunc(item, id). One row can be selected when the template is a
// TListItemSelectable. Rows added at either end can be followed (a chat-like feed).
//
// Use: Init(), AddData(...) for each row, InitDone() (sorts, places, selects the first row); later
// changes keep order and placement, re-placing rows from the first changed position only.
// Positions in `datas` are 0-based. Unknown ids are ignored; GetIndex answers 0 and GetIdx -1 for
// what they cannot find.
// TCircleList: the same rows bent along an arc of radius max(height / 2, length x width).
// Teardown (Destroy, or the component's destruction): the shown items release their references and
// are destroyed at once, the rows are dropped, the pool is emptied and the delegates cleared.
// Thread: main thread only.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "foundation/collections/easy_object_pool.h"
#include "view/ui/t_list_data_item.h"
#include "view/ui/t_list_item.h"
#include "view/ui/t_scroller.h"

namespace Vantor::View {

class TList : public TScroller {
 public:
  using ItemPool = Pool::EasyObjectPool<engine::Ref<TListItem>>;
  static constexpr float kFollowSeconds = 0.5f;

  engine::Ref<TListItem> itemPrefab;
  std::function<void(TListItem*, int)> onRenderFunc;
  std::function<void(TListItem*, int)> onClickFunc;
  std::function<void(int)> onSelectFunc;
  std::function<void(int)> onDeSelectFunc;
  bool isAutoScrollBottom = true;
  bool isAutoScrollTop = true;
  bool sortClock = true;
  float gap = 15.0f;
  bool isSelectable = false;
  bool isInit = false;
  int selectId = -1;

  void Init();
  void InitDone();
  void AddData(int id, int score, float size);
  void RemoveData(int id);
  void Clear();
  void UpdateData(int id);
  void UpdateSize(int id, int size);
  void UpdateScore(int id, int score);
  void ScrollToIndex(int index, float time);
  void ScrollToBottom(bool autoCheck, float time);
  void ScrollToTop(bool autoCheck, float time);
  void ChildSelect(int id);
  int GetIndex(int id) const;
  int GetIdx(int index) const;
  bool ItemIsActive(int id) const;
  void Destroy();

  void UpdateCurrentPos() override;
  virtual std::unique_ptr<TListDataItem> CreateItem(int id, int score, float size);

  // For the rows: the pool (made by Init) and the list's rectangle size.
  ItemPool* PrefabPool() const { return prefabPool_.get(); }
  const std::vector<std::unique_ptr<TListDataItem>>& Datas() const { return datas_; }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  TListDataItem* Find(int id) const;
  engine::Ref<TListItem> CreateFunc();
  void HandleChangeData(int from, int end);
  int InsertDataToList(std::unique_ptr<TListDataItem> row);
  std::unique_ptr<TListDataItem> TakeOut(int position);
  void SetSelected(TListDataItem& row, bool selected);
  // Drops a row that is leaving the list from the pass's bookkeeping.
  void Forget(const TListDataItem& row);

  std::vector<std::unique_ptr<TListDataItem>> datas_;
  std::unordered_map<int, TListDataItem*> datasMap_;
  std::unique_ptr<ItemPool> prefabPool_;
  // The rows holding items after the last pass (and the buffer of the one before), and how many rows
  // have a negative height (which breaks the order of their ends, so the pass walks every row).
  std::vector<TListDataItem*> shown_;
  std::vector<TListDataItem*> shownBefore_;
  int negativeRows_ = 0;
};

class TCircleList final : public TList {
 public:
  float length = 2.0f;

  std::unique_ptr<TListDataItem> CreateItem(int id, int score, float size) override;
};

}  // namespace Vantor::View
