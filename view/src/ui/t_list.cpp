/*
 * A scrolling list that gives item objects only to the rows in view and recycles them through a
 * pool. Rows are owned by datas_ in display order, while datasMap_ finds them by id, so the two
 * must change together. Init starts a loading phase in which AddData merely appends; InitDone
 * sorts and places everything, and later changes are inserted in order. Changes to rows lead to
 * HandleChangeData, which recomputes positions and then has UpdateCurrentPos attach, move or
 * release items and call onRenderFunc for newly attached ones.
 */
#include "view/ui/t_list.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "foundation/scripting/tgui_utils.h"
#include "script/call_reported.h"

namespace Vantor::View {

void TList::Init() {
  // The pool is made once and outlives later Init calls, so copies are reused. It reads itemPrefab
  // only when it has to make a new copy.
  if (!prefabPool_)
    prefabPool_ = std::make_unique<ItemPool>([this] { return CreateFunc(); }, [](engine::Ref<TListItem>) {});
  isSelectable = dynamic_cast<TListItemSelectable*>(itemPrefab.Get()) != nullptr;
  Clear();
  isInit = false;
}

// Gives an empty reference when there is no prefab or the copy fails; the row then simply has no
// item.
engine::Ref<TListItem> TList::CreateFunc() {
  TListItem* prefab = itemPrefab.Get();
  if (!prefab) return {};
  engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(prefab->GetSceneObject(), GetTransform(), false);
  if (!copy) return {};
  copy->SetActive(true);
  TListItem* item = copy->GetComponent<TListItem>();
  if (item) item->parent = engine::Ref<TScroller>(this);
  return engine::Ref<TListItem>(item);
}

TListDataItem* TList::Find(int id) const {
  const auto found = datasMap_.find(id);
  return found == datasMap_.end() ? nullptr : found->second;
}

std::unique_ptr<TListDataItem> TList::CreateItem(int id, int score, float size) {
  return std::make_unique<TListDataItem>(*this, id, score, size);
}

// Places rows from..end-1, each from the one before it, so the rows ahead of from must already be
// right. With a gap of 10 and heights 50 and 30, the tops are 5 and 65 and the content height is
// 100: half a gap lies at either end.
void TList::HandleChangeData(int from, int end) {
  if (datas_.empty()) return;
  for (int i = std::max(from, 0); i < end; ++i) {
    TListDataItem& row = *datas_[static_cast<std::size_t>(i)];
    row.index = i;
    if (i == 0) {
      row.pos = gap * 0.5f;
    } else {
      const TListDataItem& previous = *datas_[static_cast<std::size_t>(i - 1)];
      row.pos = previous.pos + previous.size + gap;
    }
  }
  const TListDataItem& last = *datas_.back();
  SetContentSize(last.pos + last.size + gap * 0.5f);
  UpdateCurrentPos();
}

// Rows lie in order of their tops, so while no height (nor the gap) is negative the visible rows are
// one run, found by a binary search: a pass visits that run and the rows that held items before it,
// not every row. Other rows have nothing to do (their shouldPos is read through ShouldPos()).
void TList::UpdateCurrentPos() {
  // A negative height or gap can break the order the binary search relies on, so every row is
  // visited instead.
  if (negativeRows_ > 0 || gap < 0.0f) {
    // By index with the count read again: a render callback may add or remove rows.
    shown_.clear();
    for (std::size_t i = 0; i < datas_.size(); ++i) {
      TListDataItem& row = *datas_[i];
      if (row.UpdatePos() && onRenderFunc) script::CallReported(onRenderFunc, row.item.Get(), row.id);
      // The callback may have removed this row, so the slot is looked up again rather than using
      // row.
      if (i < datas_.size() && datas_[i]->item) shown_.push_back(datas_[i].get());
    }
    return;
  }
  // Finds the first row whose bottom edge is not above the view. At currentPos -100, a row at 5
  // with height 50 ends at -45 and is skipped; one at 65 ends at 15 and starts the run.
  const auto first = std::partition_point(datas_.begin(), datas_.end(), [this](const auto& row) {
    return currentPos + row->pos + row->size < 0.0f;
  });
  const std::size_t lo = static_cast<std::size_t>(first - datas_.begin());
  // Rows that held items and have left the view give them back first, so the rows entering it
  // reuse them.
  std::swap(shown_, shownBefore_);
  shown_.clear();
  for (TListDataItem* row : shownBefore_)
    if (static_cast<std::size_t>(row->index) < lo || !row->JudgeShouldShow(row->ShouldPos())) row->UpdatePos();
  // Emptied before any render callback runs: Forget takes a removed row out of shown_ only, so a
  // pointer kept here could outlive its row.
  shownBefore_.clear();
  for (std::size_t i = lo; i < datas_.size(); ++i) {
    TListDataItem& row = *datas_[i];
    // Tops only increase from here on, so the first row below the view ends the pass.
    if (!row.JudgeShouldShow(row.ShouldPos())) break;
    if (row.UpdatePos() && onRenderFunc) script::CallReported(onRenderFunc, row.item.Get(), row.id);
    if (i < datas_.size() && datas_[i]->item) shown_.push_back(datas_[i].get());
  }
}

// Must run while the row still exists, since its height decides whether the negative count drops.
void TList::Forget(const TListDataItem& row) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &row), shown_.end());
  if (row.size < 0.0f) --negativeRows_;
}

// Scores rise when sortClock is set and fall otherwise; equal scores go by ascending id. With
// scores 30, 20, 10 falling, a new 20 with a higher id than the present one lands at 2. Only the
// new row's index is set, so the caller must renumber the rows after it.
int TList::InsertDataToList(std::unique_ptr<TListDataItem> row) {
  std::size_t k = 0;
  for (; k < datas_.size(); ++k) {
    const TListDataItem& other = *datas_[k];
    const bool after = sortClock ? other.score > row->score : other.score < row->score;
    if (after || (other.score == row->score && other.id > row->id)) break;
  }
  row->index = static_cast<int>(k);
  datas_.insert(datas_.begin() + static_cast<std::ptrdiff_t>(k), std::move(row));
  return static_cast<int>(k);
}

// Hands ownership to the caller; ignoring the result destroys the row. Later rows keep their old
// index until they are renumbered.
std::unique_ptr<TListDataItem> TList::TakeOut(int position) {
  auto at = datas_.begin() + position;
  std::unique_ptr<TListDataItem> row = std::move(*at);
  datas_.erase(at);
  return row;
}

void TList::InitDone() {
  isInit = true;
  if (datas_.empty()) return;
  // Equal scores keep the order they were added in here, while InsertDataToList orders them by id.
  std::stable_sort(datas_.begin(), datas_.end(), [this](const auto& a, const auto& b) {
    return sortClock ? a->score < b->score : a->score > b->score;
  });
  HandleChangeData(0, static_cast<int>(datas_.size()));
  if (selectId == -1) ChildSelect(datas_.front()->id);
}

void TList::AddData(int id, int score, float size) {
  // For an id already present only the score can change, and only after InitDone; the size passed
  // in is ignored.
  if (TListDataItem* known = Find(id)) {
    if (isInit && known->score != score) UpdateScore(id, score);
    return;
  }
  std::unique_ptr<TListDataItem> row = CreateItem(id, score, size);
  TListDataItem* added = row.get();
  if (size < 0.0f) ++negativeRows_;
  datasMap_[id] = added;
  // While loading, rows are neither sorted nor placed, which saves a layout pass per row.
  if (!isInit) {
    row->index = static_cast<int>(datas_.size());
    datas_.push_back(std::move(row));
    return;
  }
  const int k = InsertDataToList(std::move(row));
  HandleChangeData(k, static_cast<int>(datas_.size()));
  // Checked before the top case, so the very first row counts as the bottom one when
  // isAutoScrollBottom is set.
  if (isAutoScrollBottom && k == static_cast<int>(datas_.size()) - 1) {
    ScrollToBottom(true, kFollowSeconds);
    return;
  }
  if (k == 0) {
    // The rows below keep their place on screen; placing them again makes that true at once.
    currentPos -= added->size;
    UpdateCurrentPos();
    if (isAutoScrollTop) ScrollToTop(true, kFollowSeconds);
  }
}

void TList::UpdateScore(int id, int score) {
  TListDataItem* row = Find(id);
  if (!row || row->score == score) return;
  const int p = row->index;
  // Only ownership moves, not the row object, so the pointer in datasMap_ stays valid.
  std::unique_ptr<TListDataItem> taken = TakeOut(p);
  taken->score = score;
  const int k = InsertDataToList(std::move(taken));
  // All rows between the old and new place have shifted. A row going from 5 to 2 needs placing
  // from 2 on.
  HandleChangeData(std::min(p, k), static_cast<int>(datas_.size()));
}

void TList::UpdateSize(int id, int size) {
  TListDataItem* row = Find(id);
  if (!row) return;
  // Adds 1 when the height turns negative, takes 1 off when it stops being so, and otherwise adds
  // 0.
  negativeRows_ += (size < 0) - (row->size < 0.0f);
  row->size = static_cast<float>(size);
  if (row->item && row->JudgeShouldShow(row->ShouldPos())) {
    row->UpdateSize();
    if (onRenderFunc) script::CallReported(onRenderFunc, row->item.Get(), row->id);
  }
  HandleChangeData(row->index, static_cast<int>(datas_.size()));
}

void TList::UpdateData(int id) {
  TListDataItem* row = Find(id);
  // A row without an item can be skipped: it is rendered when UpdatePos next attaches one.
  if (!row || !row->item || !row->JudgeShouldShow(row->ShouldPos())) return;
  if (onRenderFunc) script::CallReported(onRenderFunc, row->item.Get(), row->id);
}

void TList::RemoveData(int id) {
  TListDataItem* row = Find(id);
  if (!row) return;
  const int k = row->index;
  const bool wasSelected = id == selectId;
  // The item goes back to the pool and the row leaves shown_ before TakeOut destroys it.
  row->Clear();
  Forget(*row);
  datasMap_.erase(id);
  TakeOut(k);
  // Renumbered before the selection moves on, so select callbacks that ask for an index get the
  // new one.
  for (std::size_t i = static_cast<std::size_t>(k); i < datas_.size(); ++i) datas_[i]->index = static_cast<int>(i);
  if (wasSelected) {
    // The removed row has left the map, so nothing is deselected; with no row left, ChildSelect(-1)
    // finds nothing and the selection stays.
    const int count = static_cast<int>(datas_.size());
    if (k < count) ChildSelect(datas_[static_cast<std::size_t>(k)]->id);
    else if (k > 0) ChildSelect(datas_[static_cast<std::size_t>(k - 1)]->id);
    else ChildSelect(-1);
  }
  HandleChangeData(k, static_cast<int>(datas_.size()));
}

void TList::Clear() {
  selectId = -1;
  currentPos = 0.0f;
  // Rows return their items to the pool before they are destroyed. The pool and the callbacks
  // stay, unlike in Destroy.
  for (auto& row : datas_) row->Clear();
  datas_.clear();
  datasMap_.clear();
  shown_.clear();
  negativeRows_ = 0;
}

// The row holds the lasting state and the item a copy, so the selection survives the item being
// recycled.
void TList::SetSelected(TListDataItem& row, bool selected) {
  row.isSelected = selected;
  if (auto* selectable = dynamic_cast<TListItemSelectable*>(row.item.Get())) selectable->isSelected = selected;
}

void TList::ChildSelect(int id) {
  if (id == selectId || !isSelectable) return;
  if (TListDataItem* old = Find(selectId)) {
    SetSelected(*old, false);
    if (onDeSelectFunc) script::CallReported(onDeSelectFunc, selectId);
    UpdateData(selectId);
  }
  if (TListDataItem* chosen = Find(id)) {
    SetSelected(*chosen, true);
    if (onSelectFunc) script::CallReported(onSelectFunc, id);
    UpdateData(id);
    // Until this line selectId still names the earlier row, which is what code called by the
    // callbacks above sees.
    selectId = id;
  }
}

void TList::ScrollToIndex(int index, float time) {
  if (datas_.empty()) return;
  const int k = std::clamp(index, 0, static_cast<int>(datas_.size()) - 1);
  // currentPos is the negated scroll distance: a row at 65 reaches the top of the view when it is
  // -65.
  ScrollToPos(-datas_[static_cast<std::size_t>(k)]->pos, time);
}

void TList::ScrollToBottom(bool autoCheck, float time) {
  if (datas_.empty()) return;
  const TListDataItem& last = *datas_.back();
  // With autoCheck the list follows only if the last row's top is less than one row height below
  // the view. For a view of 400 and a height of 50 that means a top under 450, so a reader far up
  // is not pulled down.
  if (!autoCheck || last.size > last.ShouldPos() - maskSize) ScrollToIndex(static_cast<int>(datas_.size()) - 1, time);
}

void TList::ScrollToTop(bool autoCheck, float time) {
  if (datas_.empty()) return;
  const TListDataItem& first = *datas_.front();
  // The top may be just under two heights above the view, since AddData has already shifted the
  // list by one. With no gap and a height of 50, a list that stood at the top now has -50, and -50
  // + 100 > 0 lets it follow.
  if (!autoCheck || first.ShouldPos() + 2.0f * first.size > 0.0f) ScrollToIndex(0, time);
}

// An unknown id gives 0, the same as the first row; ItemIsActive or GetIdx can tell them apart.
int TList::GetIndex(int id) const {
  const TListDataItem* row = Find(id);
  return row ? row->index : 0;
}

int TList::GetIdx(int index) const {
  if (index < 0 || index >= static_cast<int>(datas_.size())) return -1;
  return datas_[static_cast<std::size_t>(index)]->id;
}

bool TList::ItemIsActive(int id) const {
  const TListDataItem* row = Find(id);
  return row && row->item;
}

// Destroys the attached items instead of pooling them, then empties the pool and lets go of the
// script callbacks. These must be set again before the list is reused.
void TList::Destroy() {
  for (auto& row : datas_) row->Destroy();
  datas_.clear();
  datasMap_.clear();
  shown_.clear();
  negativeRows_ = 0;
  if (prefabPool_) prefabPool_->Clear();
  onRenderFunc = nullptr;
  onClickFunc = nullptr;
  onSelectFunc = nullptr;
  onDeSelectFunc = nullptr;
}

// Differs from TList only in the row type it makes, which bends the rows along an arc.
std::unique_ptr<TListDataItem> TCircleList::CreateItem(int id, int score, float size) {
  return std::make_unique<TListCircleDataItem>(*this, id, score, size);
}

namespace {
// Wraps the member function as a plain function, the form passed to SlotFor.
void DestroyList(TList& list) { list.Destroy(); }
}  // namespace

void RegisterTList() {
  using T = TList;
  engine::ClassBuilder<T>("TList")
      .Base<TScroller>()
      .Method("Destroy", &T::Destroy)
      .Method("Init", &T::Init)
      .Method("InitDone", &T::InitDone)
      .Method("AddData", &T::AddData)
      .Method("RemoveData", &T::RemoveData)
      .Method("Clear", &T::Clear)
      .Method("UpdateData", &T::UpdateData)
      .Method("UpdateSize", &T::UpdateSize)
      .Method("UpdateScore", &T::UpdateScore)
      .Method("ScrollToIndex", &T::ScrollToIndex)
      .Method("ScrollToBottom", &T::ScrollToBottom)
      .Method("ScrollToTop", &T::ScrollToTop)
      .Method("ChildSelect", &T::ChildSelect)
      .Method("GetIndex", &T::GetIndex)
      .Method("GetIdx", &T::GetIdx)
      .Method("ItemIsActive", &T::ItemIsActive)
      .Field("itemPrefab", &T::itemPrefab)
      .Field("onRenderFunc", &T::onRenderFunc)
      .Field("onClickFunc", &T::onClickFunc)
      .Field("onSelectFunc", &T::onSelectFunc)
      .Field("onDeSelectFunc", &T::onDeSelectFunc)
      .Field("isAutoScrollBottom", &T::isAutoScrollBottom)
      .Field("isAutoScrollTop", &T::isAutoScrollTop)
      .Field("sortClock", &T::sortClock)
      .Field("gap", &T::gap)
      .Field("isSelectable", &T::isSelectable);
  TGUIUtils::SetSlot(5, &TGUIUtils::SlotFor<T, &DestroyList>);
}

void RegisterTCircleList() {
  engine::ClassBuilder<TCircleList>("TCircleList").Base<TList>().Field("length", &TCircleList::length);
}

}  // namespace Vantor::View
