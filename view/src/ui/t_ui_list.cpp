/*
 * Shows a long list with few objects: rows are data with a position and a gap along one axis, and
 * those in or next to the viewport borrow an item from the pool of their template. Changing a row
 * recomputes positions from its index on, resizes the content and pulls it back inside its end.
 * Update retries Init until there is a scroll view, then Render checks the dead lines and lays out
 * items when the visible range has changed. Init sets the axis and content on which positions
 * depend.
 */
#include "view/ui/t_ui_list.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "foundation/scripting/tgui_utils.h"
#include "script/call_reported.h"

namespace Vantor::View {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Can be called repeatedly: isInit is set only at the very end, so a missing scroll view means
// another attempt next time.
void TUIList::Init() {
  if (isInit) return;
  for (auto* indicator : {topLoading.Get(), bottomLoading.Get()})
    if (indicator) indicator->SetActive(false);
  for (const auto& prefab : itemPrefabs)
    if (TUIListItem* item = prefab.Get()) item->GetSceneObject()->SetActive(false);
  // One pool per template, sized here; TakeItem gives nothing for a template index beyond the
  // pools.
  pools_.assign(itemPrefabs.size(), {});
  engine::ScrollView* scroller = parentScroller.Get();
  if (!scroller) {
    // Init runs every frame until it succeeds: one line, not one a frame.
    if (!reportedNoScroller_) engine::Log::Error(GetName() + ":" + "parent scroller is null");
    reportedNoScroller_ = true;
    return;
  }
  // Logged but not fatal: with both directions on the list runs horizontally, with both off
  // vertically.
  if (scroller->horizontal == scroller->vertical)
    engine::Log::Error(GetName() + ":" + "TUIList Only support vertical or horizontal! please close one");
  dir = scroller->horizontal ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  content = engine::Ref<RectTransform>(scroller->GetContent());
  isInit = true;
}

void TUIList::Start() {
  if (!TEST) return;
  Init();
  const int templates = static_cast<int>(itemPrefabs.size());
  for (int i = 0; i < 10 && templates > 0; ++i) PushData({}, 200.0f, engine::Random::Default().Range(0, templates));
  ScrollToBottom();
}

void TUIList::Update() {
  Init();
  if (isInit) Render();
}

TUIListItem* TUIList::GetTempItem(int index) const {
  if (index < 0 || index >= static_cast<int>(itemPrefabs.size())) return nullptr;
  return itemPrefabs[static_cast<std::size_t>(index)].Get();
}

Vector2 TUIList::ListSize() const {
  const engine::ScrollView* scroller = parentScroller.Get();
  const RectTransform* rect = scroller ? RectTransform::Of(scroller) : nullptr;
  return rect ? rect->GetRect().size() : Vector2{};
}

// Distance scrolled from the start, growing towards the end on both axes. Content moves left when
// scrolled horizontally, hence the sign: a local x of -150 is an offset of 150.
float TUIList::ScrollOffset() const {
  const RectTransform* rect = content.Get();
  if (!rect) return 0.0f;
  const Vector3 local = rect->GetLocalPosition();
  return Horizontal() ? -local.x : local.y;
}

// Callers test this before NewRow, which relies on the template being there. The name in who tells
// the log which call was refused.
bool TUIList::CheckTemplate(int prefabIndex, const char* who) const {
  if (GetTempItem(prefabIndex)) return true;
  engine::Log::Error(GetName() + ": TUIList." + who + " has no template " + std::to_string(prefabIndex) + " (" +
                     std::to_string(itemPrefabs.size()) + " set)");
  return false;
}

TUIListItemData TUIList::NewRow(const script::LuaRef& data, float size, int prefabIndex) const {
  TUIListItemData row;
  row.data = data;
  row.prefabIndex = prefabIndex;
  const RectTransform* rect = RectTransform::Of(GetTempItem(prefabIndex));
  row.size = rect ? rect->GetRect().size() : Vector2{};
  // Without a positive size the row takes its template's length. For a vertical list and a
  // template of 300 by 80, size 0 gives gap 80, while size 200 gives a row of 300 by 200 with gap
  // 200.
  if (size <= 0.0f) {
    row.gapSize = Along(row.size);
  } else {
    row.gapSize = size;
    (Horizontal() ? row.size.x : row.size.y) = size;
  }
  return row;
}

void TUIList::PushData(const script::LuaRef& data, float size, int prefabIndex) {
  if (!CheckTemplate(prefabIndex, "PushData")) return;
  datas_.push_back(NewRow(data, size, prefabIndex));
  // Earlier rows keep their places, so only the new last one needs a position.
  ResetAllPositions(static_cast<int>(datas_.size()) - 1);
  JudgeEdage();
}

void TUIList::InsertData(const script::LuaRef& data, float size, int index, int prefabIndex) {
  // An index equal to the row count is allowed and appends.
  if (index < 0 || index > static_cast<int>(datas_.size())) return;
  if (!CheckTemplate(prefabIndex, "InsertData")) return;
  datas_.insert(datas_.begin() + index, NewRow(data, size, prefabIndex));
  ResetAllPositions(index);
  JudgeEdage();
}

void TUIList::RemoveDataAt(int index) {
  if (index < 0 || index >= static_cast<int>(datas_.size())) return;
  datas_.erase(datas_.begin() + index);
  // After removing the last row, index is one past the end: no position changes and only the
  // content shrinks.
  ResetAllPositions(index);
  JudgeEdage();
}

void TUIList::UpdateItemSize(int index, float size) {
  if (index < 0 || index >= static_cast<int>(datas_.size())) return;
  // No computed start index is -1, so the next Render lays the items out again, even if the size
  // turns out unchanged and the call returns early.
  prevStartIndex = -1;
  TUIListItemData& row = datas_[static_cast<std::size_t>(index)];
  if (size == row.gapSize) return;
  row.gapSize = size;
  (Horizontal() ? row.size.x : row.size.y) = size;
  ResetAllPositions(index);
  JudgeEdage();
}

void TUIList::Clear() {
  datas_.clear();
  SetContentSize({0.0f, 0.0f});
  JudgeEdage();
  // Forces the next Render past its range check, so items still showing the old rows are hidden.
  prevStartIndex = -1;
  prevEndIndex = -1;
}

void TUIList::SetContentSize(const Vector2& size) {
  RectTransform* rect = content.Get();
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Rebuilds positions from the given index to the end; rows before it must already be right, as
// each position builds on the one before.
void TUIList::ResetAllPositions(int from) {
  if (datas_.empty()) {
    RectTransform* rect = content.Get();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(Horizontal() ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, 0.0f);
    return;
  }
  int s = std::max(from, 0);
  if (s == 0) {
    datas_[0].position = {0.0f, 0.0f};
    s = 1;
  }
  // Gaps of 200, 80 and 100 give positions 0, 200 and 280, and a content length of 380.
  for (std::size_t i = static_cast<std::size_t>(s); i < datas_.size(); ++i)
    datas_[i].position = datas_[i - 1].position + Dir2() * datas_[i - 1].gapSize;
  const TUIListItemData& last = datas_.back();
  SetContentSize(Dir2() * (Along(last.position) + last.gapSize));
}

// Pulls content back when it is scrolled past its end. In a vertical list with content 1000 and
// viewport 600, the limit is 400, so y 450 becomes 400. Content shorter than the viewport has a
// negative limit, and the max with 0 puts it at the start.
void TUIList::JudgeEdage() {
  RectTransform* rect = content.Get();
  if (!rect) return;
  const Vector2 over = rect->GetRect().size() - ListSize();
  Vector3 local = rect->GetLocalPosition();
  if (Horizontal() && local.x < -over.x) local.x = std::min(-over.x, 0.0f);
  else if (!Horizontal() && local.y > over.y) local.y = std::max(over.y, 0.0f);
  else return;
  rect->SetLocalPosition(local);
}

// Detects a pull well past either end, shows the matching indicator and fires the matching
// callback once. It then stays disarmed until HandleDragEndLine arms it again.
void TUIList::DeadLines() {
  if (!onDragDeadLineTop && !onDragDeadLineBottom) return;
  const RectTransform* rect = content.Get();
  if (!rect) return;
  const float length = Along(ListSize());
  const float c = ScrollOffset();
  // The largest normal offset, 0 when everything fits. With m at 400 and t at 60, the bottom line
  // is passed above 460 and the top line below -60.
  const float m = std::max(0.0f, Along(rect->GetRect().size()) - length);
  const float t = kDeadLineShare * length;
  const bool pastEnd = c - m > t;
  const bool pastStart = c < -t;
  if (engine::SceneObject* indicator = bottomLoading.Get()) indicator->SetActive(pastEnd);
  if (engine::SceneObject* indicator = topLoading.Get()) indicator->SetActive(pastStart);
  // Placed after the indicators, so they keep following the pull while the callbacks are disarmed.
  if (!isHandleDragEndLine) return;
  const std::function<void()>* fire = nullptr;
  if (pastEnd && onDragDeadLineBottom) fire = &onDragDeadLineBottom;
  else if (pastStart && onDragDeadLineTop) fire = &onDragDeadLineTop;
  if (!fire) return;
  if (engine::ScrollView* scroller = parentScroller.Get()) {
    scroller->StopMovement();
    // Dragging stays off while the callback's work goes on; HandleDragEndLine turns it on again.
    scroller->SetEnabled(false);
  }
  // Cleared before the call, so a callback that runs HandleDragEndLine straight away is not
  // overruled afterwards.
  isHandleDragEndLine = false;
  // A copy: the delegate may replace itself.
  const std::function<void()> call = *fire;
  script::CallReported(call);
}

void TUIList::Render() {
  DeadLines();
  const float s = ScrollOffset();
  const float e = s + Along(ListSize());
  const int count = static_cast<int>(datas_.size());
  int first = -1;
  int last = count;
  for (int i = 0; i < count; ++i) {
    const float start = Along(datas_[static_cast<std::size_t>(i)].position);
    // The row before the first one starting past s may still reach into view, which is why from
    // steps back by one.
    if (first < 0 && start > s) first = i;
    if (start > e) {
      last = i;
      break;
    }
  }
  const int from = first < 0 ? 0 : std::max(0, first - 1);
  // One row beyond the viewport is included. With ten rows of 100, a viewport of 250 and an offset
  // of 130, first is 2 and last is 4, so rows 1 to 4 are laid out.
  const int to = std::min(last + 1, count);
  if (from == prevStartIndex && to == prevEndIndex) return;
  // Stored before the callbacks run, so one that calls UpdateItemSize leaves -1 here and gets a
  // new layout on the next Render.
  prevStartIndex = from;
  prevEndIndex = to;
  // Hiding all copies returns them to their pools, since TakeItem treats an inactive item as free.
  for (const auto& pool : pools_)
    for (const auto& copy : pool)
      if (TUIListItem* item = copy.Get()) item->GetSceneObject()->SetActive(false);
  for (int i = from; i < to; ++i) {
    // Read again each time: a render callback may change the rows.
    if (i >= static_cast<int>(datas_.size())) break;
    const TUIListItemData& row = datas_[static_cast<std::size_t>(i)];
    TUIListItem* item = TakeItem(row.prefabIndex);
    if (!item) continue;
    RectTransform* rect = RectTransform::Of(item);
    // Row positions grow downwards while local y grows upwards, so a row at 200 is placed at y
    // -200.
    rect->SetLocalPosition({row.position.x, -row.position.y, 0.0f});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, row.size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, row.size.y);
    if (onItemRender) {
      // Copied, because the callback may change the rows and leave the reference row dangling.
      const script::LuaRef data = row.data;
      script::CallReported(onItemRender, data, item);
    }
  }
}

// Reuses an inactive copy of the template or makes a new one, so a pool grows only to the largest
// number of its rows shown at once.
TUIListItem* TUIList::TakeItem(int prefabIndex) {
  TUIListItem* prefab = GetTempItem(prefabIndex);
  if (!prefab || static_cast<std::size_t>(prefabIndex) >= pools_.size()) return nullptr;
  auto& pool = pools_[static_cast<std::size_t>(prefabIndex)];
  for (const auto& copy : pool) {
    TUIListItem* item = copy.Get();
    if (item && !item->GetSceneObject()->ActiveSelf()) {
      item->GetSceneObject()->SetActive(true);
      return item;
    }
  }
  RectTransform* parent = content.Get();
  engine::SceneObject* made =
      GetSceneObject()->GetWorld().Instantiate(prefab->GetSceneObject(), parent ? parent : GetTransform(), false);
  TUIListItem* item = made ? made->GetComponent<TUIListItem>() : nullptr;
  if (!item) return nullptr;
  // Init hid the template, so the copy has to be switched on.
  made->SetActive(true);
  pool.emplace_back(item);
  return item;
}

engine::TweenHandle TUIList::TweenContent(const Vector3& from, const Vector3& to) {
  RectTransform* rect = content.Get();
  if (!rect) return {};
  engine::Ref<RectTransform> target(rect);
  return engine::Tween::Value(rect->GetSceneObject(), from, to, kTweenSeconds).OnUpdateVector([target](const Vector3& v) {
    if (RectTransform* moved = target.Get()) moved->SetLocalPosition(v);
  });
}

// Finds the reachable target by moving there, letting JudgeEdage correct it and reading the
// result. Nothing is tweened if that is where the content already was.
void TUIList::MoveContentTo(const Vector3& target) {
  RectTransform* rect = content.Get();
  if (!rect) return;
  const Vector3 old = rect->GetLocalPosition();
  rect->SetLocalPosition(target);
  JudgeEdage();
  const Vector3 clamped = rect->GetLocalPosition();
  if (clamped == old) return;
  // Back where it was, so the move shows from its start rather than after a jump to its end.
  rect->SetLocalPosition(old);
  TweenContent(old, clamped);
}

void TUIList::ScrollToBottom() {
  const RectTransform* rect = content.Get();
  if (!rect) return;
  const Vector2 size = rect->GetRect().size();
  // Aims a full content length away and leaves it to MoveContentTo to stop at the end: content
  // 1000 in a viewport of 600 ends at 400.
  MoveContentTo({-dir.x * size.x, dir.y * size.y, 0.0f});
}

engine::TweenHandle TUIList::TweenToStart() {
  const RectTransform* rect = content.Get();
  return rect ? TweenContent(rect->GetLocalPosition(), {0.0f, 0.0f, 0.0f}) : engine::TweenHandle{};
}

void TUIList::ScrollToTop() { TweenToStart(); }

void TUIList::ScrollTo(int index) {
  if (index < 0 || index >= static_cast<int>(datas_.size())) return;
  const TUIListItemData& row = datas_[static_cast<std::size_t>(index)];
  const Vector2 end = row.position + Dir2() * row.gapSize;
  MoveContentTo({-end.x, end.y, 0.0f});
}

// To be called when the work started by a dead line is done: it slides the content to the start,
// arms the dead lines and enables the scroll view that DeadLines switched off.
void TUIList::HandleDragEndLine() {
  engine::ScrollView* scroller = parentScroller.Get();
  if (scroller) scroller->StopMovement();
  // Armed again once the content is back at the start: armed at once, the pull that is still
  // showing would fire the dead line again before the move had begun.
  engine::TweenHandle back = TweenToStart();
  if (back.IsRunning()) {
    engine::Ref<TUIList> self(this);
    back.OnComplete([self] {
      if (TUIList* list = self.Get()) list->isHandleDragEndLine = true;
    });
  } else {
    // No tween is running, for instance without content, so there is no completion to wait for.
    isHandleDragEndLine = true;
  }
  if (scroller) scroller->SetEnabled(true);
}

void TUIList::Destroy() {
  datas_.clear();
  // The pools are moved out first, so whatever an item's Destroy sets off cannot alter the vectors
  // being walked.
  std::vector<std::vector<engine::Ref<TUIListItem>>> pools = std::move(pools_);
  pools_.clear();
  for (const auto& pool : pools)
    for (const auto& copy : pool)
      if (TUIListItem* item = copy.Get()) {
        item->Destroy();
        item->GetSceneObject()->GetWorld().DestroyImmediate(item->GetSceneObject());
      }
  // Dropping the callbacks also releases what they captured.
  onItemRender = nullptr;
  onDragDeadLineTop = nullptr;
  onDragDeadLineBottom = nullptr;
}

namespace {
void DestroyUIList(TUIList& list) { list.Destroy(); }
}  // namespace

void RegisterTUIListItem() { engine::ClassBuilder<TUIListItem>("TUIListItem").Base<ReferGameObjects>(); }

void RegisterTUIList() {
  using T = TUIList;
  engine::ClassBuilder<T>("TUIList")
      .Base<engine::Component>()
      .Method("GetTempItem", &T::GetTempItem)
      .Method("PushData", &T::PushData)
      .Method("InsertData", &T::InsertData)
      .Method("RemoveDataAt", &T::RemoveDataAt)
      .Method("ScrollToBottom", &T::ScrollToBottom)
      .Method("ScrollToTop", &T::ScrollToTop)
      .Method("ScrollTo", &T::ScrollTo)
      .Method("UpdateItemSize", &T::UpdateItemSize)
      .Method("Clear", &T::Clear)
      .Method("HandleDragEndLine", &T::HandleDragEndLine)
      .Method("Init", &T::Init)
      .Method("Destroy", &T::Destroy)
      .Field("TEST", &T::TEST)
      .Field("topLoading", &T::topLoading)
      .Field("bottomLoading", &T::bottomLoading)
      .Field("itemPrefabs", &T::itemPrefabs)
      .Field("onItemRender", &T::onItemRender)
      .Field("onDragDeadLineTop", &T::onDragDeadLineTop)
      .Field("onDragDeadLineBottom", &T::onDragDeadLineBottom)
      .Field("prevStartIndex", &T::prevStartIndex)
      .Field("prevEndIndex", &T::prevEndIndex)
      .Field("parentScroller", &T::parentScroller);
  TGUIUtils::SetSlot(7, &TGUIUtils::SlotFor<T, &DestroyUIList>);
}

}  // namespace Vantor::View
