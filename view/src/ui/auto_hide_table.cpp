/*
 * Shows queued notices as rows that rise into a table, stay for a while, then scroll up and fade
 * out. AddItem queues a notice; ShowNext takes one and raises its row; Scroll removes the top row
 * and repeats while rows remain. The tween callbacks drive all of this: isState1 is set while a
 * row is rising, and isState2 holds back new rows while the table is full. Faded rows return to
 * reuseList for TakeRow. Script callbacks supply the comparison and the row's content.
 */
#include "view/ui/auto_hide_table.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/scripting/tgui_utils.h"
#include "script/call_reported.h"

namespace {

// The table's measures come from its row template: the rectangle's height is the row height, its
// local y (less one row) where the first row stops.
struct RowMeasures {
  float height = 0.0f;
  float y = 0.0f;
};

// A missing row measures as zero, and a row without a RectTransform has height zero but still
// gives its y.
RowMeasures Measure(engine::SceneObject* row) {
  if (!row) return {};
  const engine::Transform* t = row->GetTransform();
  const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
  return {rect ? rect->GetRect().height : 0.0f, t->GetLocalPosition().y};
}

}  // namespace

void AutoHideTable::Awake() {
  const RowMeasures m = Measure(item.Get());
  itemHeight = m.height;
  tableHeight = m.y;
  startPos = GetTransform()->GetLocalPosition();
  curStartPos = itemHeight;
  curEndPos = tableHeight;
  ResetTimes();
}

void AutoHideTable::SetItem(engine::SceneObject* row) {
  item = engine::Ref<engine::SceneObject>(row);
  // Rows on display or in motion were placed with the old measures, so a new template changes the
  // measures only while the table is idle.
  if (!itemList.empty() || isState1 || isState2) return;
  const RowMeasures m = Measure(row);
  itemHeight = m.height;
  tableHeight = m.y;
  curStartPos = itemHeight;
  curEndPos = tableHeight;
}

void AutoHideTable::ResetTimes() {
  realUpTime = upTime;
  realShowTime = showTime;
  realHideTime = hideTime;
  realScaleTime = scaleTime;
}

// With no comparator, or one that delivers no result, two notices count as different and both are
// shown.
bool AutoHideTable::Same(const script::LuaRef& a, const script::LuaRef& b) const {
  if (!onCompareData) return false;
  bool same = false;
  script::CallReported([&] { same = onCompareData.Invoke<bool>(a, b); });
  return same;
}

void AutoHideTable::AddItem(const script::LuaRef& table) {
  q.push_back(table);
  // Idle: the speed-up from an earlier burst is dropped and the notice starts at once. Otherwise
  // it waits for a tween callback to fetch it.
  if (!isState1 && !isState2) {
    maxCount = 0;
    ResetTimes();
    ShowNext();
    return;
  }
  const int n = static_cast<int>(q.size());
  // maxCount lets the times only shorten during a burst: they change on a new longest queue, not
  // as the queue drains. The range test also rules out endAcc equal to startAcc, which would
  // divide by zero.
  if (n > maxCount && n >= startAcc && n < endAcc) {
    maxCount = n;
    // Falls from 1 at startAcc towards 0.5 at endAcc; with 4 and 8, a queue of 6 gives 1 - 2 / 8 =
    // 0.75.
    const float f = 1.0f - (static_cast<float>(n) - startAcc) / (2.0f * (endAcc - startAcc));
    realUpTime = upTime * f;
    realShowTime = showTime * f;
    realHideTime = hideTime * f;
    realScaleTime = scaleTime * f;
  }
}

// Prefers a faded row and discards entries whose object has since been destroyed. Null means that
// there is no template or that it could not be instantiated.
engine::SceneObject* AutoHideTable::TakeRow() {
  while (!reuseList.empty()) {
    engine::SceneObject* row = reuseList.front().Get();
    reuseList.pop_front();
    if (row) return row;
  }
  engine::SceneObject* source = item.Get();
  if (!source) return nullptr;
  engine::SceneObject* row = GetSceneObject()->GetWorld().Instantiate(source);
  // Scroll fades rows through this component, so a new row must have one.
  if (row && !row->GetComponent<engine::CanvasGroup>()) row->AddComponent<engine::CanvasGroup>();
  return row;
}

void AutoHideTable::ShowNext() {
  script::LuaRef notice;
  for (;;) {
    if (q.empty()) return;
    notice = q.front();
    q.pop_front();
    if (!notice) return;
    // A notice equal to the last one shown is dropped and the next one tried; a run of equal
    // notices behind the chosen one is dropped further down.
    if (!(prevShowTable && Same(prevShowTable, notice))) break;
  }
  // Set before the comparator and onItemRender run on this notice, so an AddItem made from them
  // only queues.
  isState1 = true;
  prevShowTable = notice;
  while (!q.empty() && Same(q.front(), notice)) q.pop_front();

  engine::SceneObject* row = TakeRow();
  if (!row) {
    engine::Log::Error("AutoHideTable '" + GetName() + "': no row template (item) to show a notice");
    // The notice is lost, but clearing the flag lets the next AddItem try again.
    isState1 = false;
    return;
  }
  engine::Transform* t = row->GetTransform();
  t->SetParent(GetTransform(), false);
  const bool first = itemList.empty();
  // Every row starts and stops one row lower than the previous one, because Scroll lifts the whole
  // table by a row each time. With height 40 and template y 200, the first row goes from 0 to 160
  // and the second from -40 to 120.
  curStartPos -= itemHeight;
  engine::Vector3 at = t->GetLocalPosition();
  at.y = curStartPos;
  t->SetLocalPosition(at);
  row->SetActive(true);
  curEndPos -= itemHeight;

  // The flag is true when the row enters an empty table; such a row starts the scrolling itself
  // once it has arrived.
  Entity entity{engine::Ref<engine::SceneObject>(row), first, notice};
  if (onItemRender) script::CallReported(onItemRender, engine::Ref<engine::SceneObject>(row), notice);

  if (realScaleTime > 0.0f) {
    t->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(row, {1, 1, 1}, realScaleTime).SetEase(engine::Ease::Linear);
  }
  // The callbacks hold checked references, since the table or the row may be destroyed while a
  // tween is running.
  engine::Ref<AutoHideTable> self(this);
  engine::Ref<engine::SceneObject> keep(row);
  engine::Tween::MoveLocalY(row, curEndPos, realUpTime)
      .SetEase(engine::Ease::Linear)
      .OnStart([self, entity] {
        // The row counts as shown from the moment its movement starts, so the count in OnComplete
        // includes it.
        if (self) self->itemList.push_back(entity);
      })
      .OnComplete([self, keep, first] {
        AutoHideTable* table = self.Get();
        if (!table) return;
        table->isState1 = false;
        if (table->onItemShow) script::CallReported(table->onItemShow, keep);
        const int shown = static_cast<int>(table->itemList.size());
        // Room left and notices waiting: raise the next row. A full table sets isState2 instead,
        // and Scroll then decides when a row may follow.
        if (shown < table->visibleItemCount && !table->q.empty() && !table->isState2)
          table->ShowNext();
        else if (shown == table->visibleItemCount)
          table->isState2 = true;
        if (first) table->Scroll();
      });
}

void AutoHideTable::Scroll() {
  if (itemList.empty()) return;
  engine::Ref<AutoHideTable> self(this);
  engine::Transform* own = GetTransform();
  // The delay is how long the top row stays. Both times are read now, so a later speed-up affects
  // the next scroll, though the fade below reads its own time when it starts.
  engine::Tween::MoveLocalY(GetSceneObject(), own->GetLocalPosition().y + itemHeight, realHideTime)
      .SetDelay(realShowTime)
      .SetEase(engine::Ease::Linear)
      .OnStart([self] {
        AutoHideTable* table = self.Get();
        if (!table || table->itemList.empty()) return;
        // A copy, because the list entry is removed before the row is used.
        Entity top = table->itemList.front();
        if (table->onItemBeginHide) script::CallReported(table->onItemBeginHide, top.obj, top.table);
        table->itemList.pop_front();
        if (engine::SceneObject* row = top.obj.Get()) {
          engine::Ref<engine::SceneObject> keep(row);
          engine::Tween::Fade(row->GetComponent<engine::CanvasGroup>(), 0.0f, table->realHideTime)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self, keep] {
                engine::SceneObject* faded = keep.Get();
                if (!faded) return;
                // Restores full opacity for the next use. The row joins reuseList only after its
                // fade has ended, so TakeRow cannot hand out a row that is still disappearing.
                engine::Tween::Fade(faded->GetComponent<engine::CanvasGroup>(), 1.0f, 0.1f);
                faded->SetActive(false);
                if (AutoHideTable* owner = self.Get()) owner->reuseList.push_back(keep);
              });
        }
        const int shown = static_cast<int>(table->itemList.size());
        // One short of full after the removal means that the table was full: the next row rises
        // together with the scroll, and isState2 stays set because that row fills the gap.
        if (!table->q.empty() && shown == table->visibleItemCount - 1 && !table->isState1) {
          table->ShowNext();
          table->isState2 = true;
        } else {
          table->isState2 = false;
        }
      })
      .OnComplete([self] {
        AutoHideTable* table = self.Get();
        if (!table) return;
        if (!table->itemList.empty()) {
          // A front row that entered an empty table calls Scroll when it arrives; calling it here
          // too would run two scrolls at once.
          if (!table->itemList.front().autoHide) table->Scroll();
          return;
        }
        // With the table empty, the same notice may be shown again.
        table->prevShowTable.Release();
        if (!table->onTableHide) return;
        // Position and row offsets are reset together, as each depends on the other, and before
        // the callback, which may add notices right away.
        table->GetTransform()->SetLocalPosition(table->startPos);
        table->curStartPos = table->itemHeight;
        table->curEndPos = table->tableHeight;
        script::CallReported(table->onTableHide);
      });
}

// Releases the script references held in the callbacks, the queue and the listed rows; the row
// objects themselves are not destroyed here.
void AutoHideTable::OnDestroy() {
  prevShowTable.Release();
  onCompareData.Release();
  onItemRender.Release();
  onItemShow.Release();
  onItemBeginHide.Release();
  onTableHide.Release();
  q.clear();
  for (Entity& entity : itemList) entity.table.Release();
  itemList.clear();
}

namespace Vantor::View {

void TeardownAutoHideTable(AutoHideTable& table) { table.OnDestroy(); }

void RegisterAutoHideTable() {
  using T = AutoHideTable;
  // The callbacks are set only; reading one gives nil.
  auto setOnly = [](script::LuaFunction T::*slot) {
    return std::make_pair([](T&) { return script::LuaFunction(); },
                          [slot](T& t, script::LuaFunction fn) { t.*slot = std::move(fn); });
  };
  const auto compare = setOnly(&T::onCompareData);
  const auto render = setOnly(&T::onItemRender);
  const auto show = setOnly(&T::onItemShow);
  const auto beginHide = setOnly(&T::onItemBeginHide);
  const auto tableHide = setOnly(&T::onTableHide);
  engine::ClassBuilder<T>("AutoHideTable")
      .Base<engine::Component>()
      .Property("item", [](T& t) { return t.item; },
                [](T& t, engine::SceneObject* row) { t.SetItem(row); })
      .Field("upTime", &T::upTime)
      .Field("showTime", &T::showTime)
      .Field("hideTime", &T::hideTime)
      .Field("scaleTime", &T::scaleTime)
      .Field("startAcc", &T::startAcc)
      .Field("endAcc", &T::endAcc)
      .Field("visibleItemCount", &T::visibleItemCount)
      .Property("onCompareData", compare.first, compare.second)
      .Property("onItemRender", render.first, render.second)
      .Property("onItemShow", show.first, show.second)
      .Property("onItemBeginHide", beginHide.first, beginHide.second)
      .Property("onTableHide", tableHide.first, tableHide.second)
      .Method("AddItem", &T::AddItem)
      .Method("GetHideTime", &T::GetHideTime)
      .Method("RemoveItem", &T::RemoveItem)
      .Method("OnDestroy", &T::OnDestroy);
}

}  // namespace Vantor::View
