/*
 * Shows a long script array through a small pool of item copies, at most pageSize of them.
 * Scrolling moves a window of rows: MoveWindow walks the new window, VisitRow hands items from
 * rows that left to rows that entered and queues them, and LateUpdate works off the queue by
 * placing items and calling onItemRender. Rows are zero-based in C++ and one-based in what scripts
 * receive. recordCount_ is a snapshot of the table length, and layout uses itemRect_, so the cell
 * size must be computed before the rows are counted.
 */
#include "view/ui/scroll_rect_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "foundation/scripting/tgui_utils.h"
#include "host/plua.h"
#include "script/call_reported.h"
#include "script/script_server.h"
#include "script_table_rows.h"

namespace Vantor::VuiExtend {

using View::CompileReturnedFunction;
using View::ScriptTableEntry;
using View::ScriptTableEntryAsTable;
using View::ScriptTableLength;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Source of the default insert function, compiled when a table first needs it; a later change does
// not reach tables that already hold a function. It creates script.data if there is none.
std::string ScrollRectTable::DataInsertStr =
    "return function(data,index,script)\r\n      if script.data==nil then script.data={} end\r\n      local "
    "lenold=#script.data\r\n      table.insert(script.data,index,data)\r\n  end";
std::string ScrollRectTable::DataRemoveStr =
    "return function(data,index,script)\r\n      table.remove(data,index)\r\n  end";

namespace {

// Division truncated toward zero; a zero step (no cell size yet) counts as no movement.
int TruncatedSteps(float distance, float step) {
  // Covers an undefined or infinite quotient as well as a zero step. A distance of -250 with a
  // step of 100 gives -2, not -3.
  if (step == 0.0f || !std::isfinite(distance / step)) return 0;
  return static_cast<int>(std::trunc(distance / step));
}

bool StretchedAlong(const RectTransform& rect, int axis) {
  // True when the anchors span the whole parent along the axis, within 0.001.
  const double span = static_cast<double>(rect.GetAnchorMax()[axis]) - static_cast<double>(rect.GetAnchorMin()[axis]);
  return 1.0 - span <= 0.001;
}

}  // namespace

// Replaces the rows, frees the pooled items and resizes the content. It queues no rows itself; a
// Refresh or the next window move does that.
void ScrollRectTable::SetData(script::LuaTable table) {
  data_ = std::move(table);
  Clear();
  ComputeCellSize();
  CountRows();
}

// The defaults are taken as soon as there is an object, so rows set before the first frame size the
// content; Start takes them again for fields cleared meanwhile.
void ScrollRectTable::Awake() { TakeDefaults(); }

void ScrollRectTable::TakeDefaults() {
  if (!moveContainer) moveContainer = RectTransform::Of(this);
  if (!tileItem) tileItem = GetSceneObject()->GetComponentInChildren<ScrollRectItem>(true);
}

void ScrollRectTable::Start() {
  // Sets the rate to a full page per frame, replacing a value assigned before Start.
  renderPerFrames = static_cast<float>(pageSize);
  started_ = true;
  TakeDefaults();
  if (RectTransform* content = Content()) {
    const Vector2 anchored = content->GetAnchoredPosition();
    // Scroll distances and scroll targets are measured from this position.
    beginPosition_ = {anchored.x, anchored.y, 0.0f};
    content->SetPivot({0.0f, 1.0f});
    // Keeps the template itself out of view, or hands it to onPreRender if the script set one.
    if (ScrollRectItem* tile = tileItem.Get()) PreRender(*tile, 0);
  }
  ComputeCellSize();
  if (!data_) return;
  // The cell size may have changed since the rows were counted: size the content for it.
  CountRows();
  // Forced because the window already begins at row 0 and an unforced move to the same head would
  // do nothing.
  MoveWindow(0, true);
}

void ScrollRectTable::OnRectTransformDimensionsChange() {
  if (!isNeedRefreshRect_) return;
  // Cleared before the resizing below, so if that raises the same event again, the nested call
  // returns at once.
  isNeedRefreshRect_ = false;
  Clear();
  ComputeCellSize();
  CountRows();
  MarkRefresh(currFirstIndex_, -1);
}

void ScrollRectTable::Update() {
  // The window follows the scroll first, so a marked refresh works on the current head. The mark
  // is cleared before Refresh so that one set by a callback is kept for the next frame.
  FollowScrollPosition();
  if (isMarkRefresh_) {
    isMarkRefresh_ = false;
    Refresh(markRefreshBegin_, markRefreshEnd_);
  }
}

void ScrollRectTable::LateUpdate() {
  if (!renderQueue_.empty()) RenderStep();
}

void ScrollRectTable::ComputeCellSize() {
  ScrollRectItem* tile = tileItem.Get();
  RectTransform* tileRect = tile ? tile->rectTransform.Get() : nullptr;
  if (!tileRect) tileRect = tile ? RectTransform::Of(tile) : nullptr;
  if (!tileRect) return;
  const engine::Rect tileBox = tileRect->GetRect();
  float width = tileBox.width;
  // A tileSize.x up to 1 is a fraction of this object's width: 0.5 of 600 gives 300, and the
  // template is resized so that copies start with that width. Above 1 it is a width in units, and
  // zero or less keeps the template's own.
  if (tileSize.x > 0.0f && tileSize.x <= 1.0f) {
    const RectTransform* own = RectTransform::Of(this);
    width = (own ? own->GetRect().width : 0.0f) * tileSize.x;
    tileRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  } else if (tileSize.x > 1.0f) {
    width = tileSize.x;
  }
  float height = tileSize.y > 0.0f ? tileSize.y : tileBox.height;
  if (const RectTransform* content = Content()) {
    const engine::Rect box = content->GetRect();
    // A template stretched across a single column or a single horizontal line takes the content's
    // size on that axis, overriding the values above.
    if (columns == 1 && StretchedAlong(*tileRect, 0)) {
      width = box.width;
      if (height <= 0.0f) height = box.height;
    } else if (columns == 0 && StretchedAlong(*tileRect, 1)) {
      height = box.height;
      if (width <= 0.0f) width = box.width;
    }
  }
  itemRect_ = engine::Rect(0.0f, 0.0f, width, height);
}

// Must run after the script table changes length, because range checks and content size use the
// stored count. SetRangeSymbol uses the content without a null test, hence the check here.
void ScrollRectTable::CountRows() {
  recordCount_ = ScriptTableLength(data_);
  if (Content()) SetRangeSymbol(recordCount_);
}

void ScrollRectTable::SetRangeSymbol(int itemCount) {
  const float w = itemRect_.width;
  const float h = itemRect_.height;
  const float n = static_cast<float>(itemCount);
  float width = 0.0f;
  float height = 0.0f;
  if (columns <= 0) {
    width = padding.x + n * (w + padding.x);
    height = padding.y + (h + padding.y);
  } else {
    // A partly filled last line counts in full. For 7 items in 3 columns, height 100 and padding
    // 10, there are 3 lines and the height is 10 + 3 * 110 = 340.
    const float rows = static_cast<float>(static_cast<int>(std::ceil(n / static_cast<float>(columns))));
    width = padding.x + static_cast<float>(columns) * (w + padding.x);
    height = padding.y + rows * (h + padding.y);
    if (direction == Direction::Up) height = -height;
  }
  RectTransform* content = Content();
  content->SetPivot({0.0f, 1.0f});
  content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void ScrollRectTable::SetPosition(RectTransform& rect, int row) {
  if (rect.GetParent() != GetTransform()) rect.SetParent(GetTransform(), false);
  const float w = itemRect_.width;
  const float h = itemRect_.height;
  float x = 0.0f;
  float y = 0.0f;
  if (columns != 0) {
    const int r = row / columns;
    const int c = row % columns;
    x = padding.x + static_cast<float>(c) * (w + padding.x) + w * 0.5f;
    y = direction == Direction::Up ? padding.y + static_cast<float>(r) * (h + padding.y) + h * 0.5f
                                   : -h * 0.5f - static_cast<float>(r) * (h + padding.y) - padding.y;
  } else {
    // Zero columns means one horizontal line; it needs its own branch because the division above
    // would be by zero.
    x = padding.x + static_cast<float>(row) * (w + padding.x) + w * 0.5f;
    y = -padding.y - h * 0.5f;
  }
  rect.SetLocalPosition({x, y, rect.GetLocalPosition().z});
}

void ScrollRectTable::FollowScrollPosition() {
  RectTransform* content = Content();
  if (!content || !data_) return;
  const Vector2 anchored = content->GetAnchoredPosition();
  currPosition_ = {anchored.x, anchored.y, 0.0f};
  dtmove_ = direction == Direction::Up ? beginPosition_ + currPosition_ : beginPosition_ - currPosition_;
  if (columns == 0) {
    headIndex_ = TruncatedSteps(dtmove_.x, itemRect_.width + padding.x);
    MoveWindow(headIndex_, false);
  } else if (columns > 0) {
    // The head is a multiple of columns, so the window starts on a full line. With 3 columns and a
    // line step of 60, a distance of -130 gives 3 * -2 = -6, and the window moves to row 6.
    headIndex_ = columns * TruncatedSteps(dtmove_.y, itemRect_.height + padding.y);
    // Scrolling forward gives negative heads; a positive one (content pulled past its start) keeps the window.
    if (headIndex_ != lastHeadIndex_ && headIndex_ <= 0) MoveWindow(std::abs(headIndex_), false);
  }
  lastHeadIndex_ = headIndex_;
}

void ScrollRectTable::MoveWindow(int head, bool force) {
  // Limits the head to the row count, so overscrolling cannot push it further. The window may
  // still reach past the last row; RenderOne drops such rows.
  const int newHead = std::clamp(head, 0, recordCount_);
  if (newHead == currFirstIndex_ && !force) return;
  const int oldHead = currFirstIndex_;
  for (int row = newHead; row < newHead + pageSize; ++row) VisitRow(row, newHead, oldHead, force);
  // Stored after the loop, which needs the old head to tell which rows were already shown.
  currFirstIndex_ = newHead;
}

void ScrollRectTable::VisitRow(int row, int newHead, int oldHead, bool force) {
  // The pool grows by at most one copy per visited row until it holds pageSize entries. items_ and
  // itemRows_ run in parallel, and a row of -1 marks a free item.
  if (items_.size() < static_cast<std::size_t>(std::max(pageSize, 0))) {
    if (ScrollRectItem* tile = tileItem.Get()) {
      engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(tile->GetSceneObject(), GetTransform(), false);
      items_.emplace_back(copy ? copy->GetComponent<ScrollRectItem>() : nullptr);
      itemRows_.push_back(-1);
    }
  }
  const bool inOldWindow = row >= oldHead && row <= oldHead + pageSize - 1;
  if (inOldWindow && !force) return;
  // The row leaving the window on the opposite side hands its item over (in reverse order).
  const int source = newHead == oldHead ? row : newHead + oldHead + pageSize - 1 - row;
  auto slot = std::find(itemRows_.begin(), itemRows_.end(), source);
  // Without an item to take over, a free one is used; if there is none, the row is skipped.
  if (slot == itemRows_.end()) slot = std::find(itemRows_.begin(), itemRows_.end(), -1);
  if (slot == itemRows_.end()) return;
  const std::size_t k = static_cast<std::size_t>(slot - itemRows_.begin());
  *slot = row;
  // An item moved again before it is drawn is queued twice; the queue is first in, first out, so
  // the newest row wins.
  renderQueue_.push_back({items_[k], row});
  if (ScrollRectItem* item = items_[k].Get()) PreRender(*item, row);
}

script::LuaRef ScrollRectTable::EntryOrNil(int row) const {
  if (row < 0 || row + 1 > recordCount_) return {};
  return ScriptTableEntry(data_, row + 1);
}

void ScrollRectTable::PreRender(ScrollRectItem& item, int row) {
  // A script handler replaces the default entirely, so hiding the item is then up to the script.
  if (onPreRender) {
    script::CallReported(onPreRender, &item, row + 1, EntryOrNil(row));
    return;
  }
  engine::Transform* transform = item.GetTransform();
  Vector3 local = transform->GetLocalPosition();
  local.x = kOutOfSightX;
  transform->SetLocalPosition(local);
}

void ScrollRectTable::RenderStep() {
  const float rate = renderPerFrames;
  // A rate below 1 spreads one item over several frames: 0.25 draws on every fourth frame, and 0.4
  // on every third, as the excess over 1 is dropped. A rate of zero or less leaves the queue
  // waiting.
  if (rate < 1.0f) {
    if (rate <= 0.0f) return;
    renderframs_ += rate;
    if (renderframs_ >= 1.0f) {
      renderframs_ = 0.0f;
      RenderOne();
    }
    return;
  }
  // A fractional rate above 1 rounds up: 2.5 draws three items per frame.
  for (int rendered = 0; static_cast<float>(rendered) < rate; ++rendered)
    if (!RenderOne()) return;
}

bool ScrollRectTable::RenderOne() {
  if (renderQueue_.empty()) return false;
  // Copied and popped before the script call, since the callback may change the queue.
  const PendingRender next = renderQueue_.front();
  renderQueue_.pop_front();
  // Rows past the end, from a short table or rows removed since queuing, are dropped but still use
  // up a turn; false is returned only for an empty queue.
  if (next.row >= recordCount_) return true;
  ScrollRectItem* item = next.item.Get();
  if (!item) return true;
  if (RectTransform* rect = item->rectTransform.Get()) SetPosition(*rect, next.row);
  if (onItemRender) script::CallReported(onItemRender, item, next.row + 1, EntryOrNil(next.row));
  return true;
}

void ScrollRectTable::Refresh(int begin, int end) {
  // Before Start the request is dropped; Start itself queues the first window.
  if (!started_) return;
  // A negative begin puts the content back at its start position and drops the pending renders
  // before walking from row 0.
  if (begin < 0) {
    if (RectTransform* content = Content()) content->SetAnchoredPosition({beginPosition_.x, beginPosition_.y});
    currFirstIndex_ = 0;
    renderQueue_.clear();
    MoveWindow(0, true);
  } else {
    const int head = currFirstIndex_;
    // Rows before the window are skipped: with head 6, page 10 and 100 rows, a call with begin 2
    // and end -1 covers rows 6 to 16. Row 16 lies past the window and is dropped when no item is
    // free.
    const int start = std::min(head + pageSize, std::max(begin, head));
    // A caller's end is bounded like the default one, so a script cannot make it walk the whole table.
    const int last = end == -1 ? std::min(recordCount_, start + pageSize) : std::min(end, start + pageSize);
    for (int row = start; row <= last; ++row) VisitRow(row, head, head, true);
  }
  // The placeholder is switched only here, so after the table becomes empty or gets its first row
  // it changes at the next refresh.
  if (engine::SceneObject* empty = emptyItem.Get()) empty->SetActive(recordCount_ <= 0);
}

void ScrollRectTable::Refresh(ScrollRectItem* item) {
  const int row = GetIndex(item);
  if (row >= 0) VisitRow(row, currFirstIndex_, currFirstIndex_, true);
}

// Defers the refresh to the next Update. Several calls before then become one, and the last range
// wins.
void ScrollRectTable::MarkRefresh(int begin, int end) {
  isMarkRefresh_ = true;
  markRefreshBegin_ = begin;
  markRefreshEnd_ = end;
}

Vector2 ScrollRectTable::ScrollTarget(int index) const {
  const int k = std::max(index, 0);
  const float w = itemRect_.width;
  const float h = itemRect_.height;
  // With a step of 110, index 3 puts the content 330 to the left of its start.
  if (columns == 0) return {beginPosition_.x - static_cast<float>(k) * (w + padding.x), beginPosition_.y};
  if (columns > 0) {
    // Whole lines above the index: index 7 in 3 columns with a line step of 60 gives 60 * 2 = 120.
    const float offset = (h + padding.y) * std::trunc(static_cast<float>(k) / static_cast<float>(columns));
    const float y = direction == Direction::Up ? beginPosition_.y - (offset + h + padding.y)
                                               : std::abs(beginPosition_.y + offset + padding.y);
    return {beginPosition_.x, y};
  }
  // A negative column count has no layout to aim at, so the content stays where it is.
  const RectTransform* content = Content();
  return content ? content->GetAnchoredPosition() : Vector2{};
}

// Only moves the content; the next Update sees the new position and shifts the window.
void ScrollRectTable::ScrollTo(int index) {
  if (RectTransform* content = Content()) content->SetAnchoredPosition(ScrollTarget(index));
}

void ScrollRectTable::MoveTo(int index) {
  RectTransform* content = Content();
  if (!content) return;
  // The target is an anchored position; the move is in local space, so it goes by the difference and
  // ends where ScrollTo would put the content whatever its anchors.
  const Vector2 delta = ScrollTarget(index) - content->GetAnchoredPosition();
  const Vector3 local = content->GetLocalPosition();
  engine::Tween::MoveLocal(content->GetSceneObject(), {local.x + delta.x, local.y + delta.y, 0.0f}, kMoveSeconds);
}

void ScrollRectTable::EnsureSnippet(script::LuaFunction& slot, const std::string& code, const char* chunkName) {
  // A function set by the script is kept. After a failed compile the slot stays null, so the next
  // call tries again.
  if (slot || !PLua::lua) return;
  slot = CompileReturnedFunction(PLua::lua->State(), code, chunkName);
}

int ScrollRectTable::InsertData(const script::LuaRef& value, int index) {
  const int n = recordCount_;
  EnsureSnippet(onDataInsert, DataInsertStr, "onDataInsert");
  // An index outside the current rows appends. With 5 rows, index 2 becomes script index 3, while
  // -1 or 9 becomes 6. The return value is the zero-based row.
  const int k = index >= 0 && index < n ? index : n;
  if (onDataInsert) script::CallReported(onDataInsert, value, k + 1, this);
  CountRows();
  return k;
}

// Expects a row already checked against recordCount_. The count is taken again after the call, but
// items on screen change only with a refresh.
void ScrollRectTable::CallRemove(int row) {
  EnsureSnippet(onDataRemove, DataRemoveStr, "onDataRemove");
  if (onDataRemove) script::CallReported(onDataRemove, data_, row + 1, this);
  CountRows();
}

int ScrollRectTable::RemoveDataAt(int index) {
  if (index < 0 || index >= recordCount_) return -1;
  CallRemove(index);
  return index;
}

// Removes the row the item is showing; an item that is null, free or not from this pool gives -1.
int ScrollRectTable::RemoveChild(ScrollRectItem* item) {
  const int k = GetIndex(item);
  if (k < 0) return k;
  // A stale row (the table has shrunk under the item) removes nothing, as RemoveDataAt.
  if (k >= recordCount_) return -1;
  CallRemove(k);
  return k;
}

int ScrollRectTable::GetIndex(const ScrollRectItem* item) const {
  if (!item) return -1;
  for (std::size_t k = 0; k < items_.size(); ++k)
    if (items_[k].Get() == item) return itemRows_[k];
  return -1;
}

script::LuaTable ScrollRectTable::GetDataFromIndex(int index) const {
  // Checks the table's present length, not recordCount_, so rows a script added directly can be
  // read.
  if (index < 0 || index >= ScriptTableLength(data_)) return {};
  return ScriptTableEntryAsTable(data_, index + 1, "ScrollRectTable.GetDataFromIndex");
}

void ScrollRectTable::Clear() {
  for (std::size_t k = 0; k < items_.size(); ++k) {
    // The handler gets the item's place in the pool as its row, not the row it was showing. The
    // copies are kept for reuse.
    if (ScrollRectItem* item = items_[k].Get()) PreRender(*item, static_cast<int>(k));
    itemRows_[k] = -1;
  }
}

void ScrollRectTable::ItemsDispose() {
  // The pool is emptied before any callback runs, so script code that calls back in finds no
  // half-destroyed items. The row list and the queue refer to the same items and are cleared with
  // it.
  std::vector<engine::Ref<ScrollRectItem>> items = std::move(items_);
  items_.clear();
  itemRows_.clear();
  renderQueue_.clear();
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (onItemDispose) script::CallReported(onItemDispose, items[k].Get(), static_cast<int>(k) + 1);
    // Fetched again because the dispose callback may have destroyed the item.
    if (ScrollRectItem* item = items[k].Get()) {
      Destroy_ScrollRectItem(*item);
      item->GetSceneObject()->GetWorld().DestroyImmediate(item->GetSceneObject());
    }
  }
}

void ScrollRectTable::Destroy() {
  // Items go first, because onItemDispose must still be set while they are disposed of.
  ItemsDispose();
  data_.Release();
  for (script::LuaFunction* fn : {&onItemRender, &onItemDispose, &onPreRender, &onDataRemove, &onDataInsert})
    fn->Release();
}

}  // namespace Vantor::VuiExtend

namespace Vantor::VuiExtend {

namespace {
// A free function, the same shape as Destroy_ScrollRectItem, to serve as the template argument of
// SlotFor.
void DestroyTable(ScrollRectTable& table) { table.Destroy(); }
}  // namespace

// Refresh is overloaded, so lambdas select the range form and the item form; a plain member
// pointer would be ambiguous.
void RegisterScrollRectTable() {
  using T = ScrollRectTable;
  engine::ClassBuilder<T>("Vantor.VuiExtend.ScrollRectTable")
      .Base<engine::Component>()
      .Enum<T::Direction>("Direction", {{"Down", T::Direction::Down}, {"Up", T::Direction::Up}})
      .StaticField("DataInsertStr", &T::DataInsertStr)
      .StaticField("DataRemoveStr", &T::DataRemoveStr)
      .Field("direction", &T::direction)
      .ContentField("moveContainer", &T::moveContainer)
      .Field("tileItem", &T::tileItem)
      .Field("emptyItem", &T::emptyItem)
      .Field("onItemRender", &T::onItemRender)
      .Field("onItemDispose", &T::onItemDispose)
      .Field("onPreRender", &T::onPreRender)
      .Field("onDataRemove", &T::onDataRemove)
      .Field("onDataInsert", &T::onDataInsert)
      .Field("pageSize", &T::pageSize)
      .Field("renderPerFrames", &T::renderPerFrames)
      .Field("columns", &T::columns)
      .Field("padding", &T::padding)
      .Field("tileSize", &T::tileSize)
      .Property("data", &T::GetData, &T::SetData)
      .Property("recordCount", &T::recordCount)
      .Property("headIndex", &T::headIndex)
      .Property("currFirstIndex", &T::currFirstIndex)
      .Property("itemRect", &T::itemRect)
      .Method("Refresh", [](T& t, int begin, int end) { t.Refresh(begin, end); })
      .Method("Refresh", [](T& t, ScrollRectItem* item) { t.Refresh(item); })
      .Method("MarkRefresh", &T::MarkRefresh)
      .Method("ScrollTo", &T::ScrollTo)
      .Method("MoveTo", &T::MoveTo)
      .Method("InsertData", &T::InsertData)
      .Method("RemoveDataAt", &T::RemoveDataAt)
      .Method("RemoveChild", &T::RemoveChild)
      .Method("GetIndex", &T::GetIndex)
      .Method("GetDataFromIndex", &T::GetDataFromIndex)
      .Method("Clear", &T::Clear)
      .Method("ItemsDispose", &T::ItemsDispose)
      .Method("Destroy", &T::Destroy);
  TGUIUtils::SetSlot(4, &TGUIUtils::SlotFor<T, &DestroyTable>);
}

}  // namespace Vantor::VuiExtend
