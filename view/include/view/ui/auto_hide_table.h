#pragma once
// AutoHideTable (global): a ticker of short notices in a vertical stack. Each notice (a script table)
// slides a row in from below, the stack then scrolls up one row while its top row fades out; notices
// that arrive while the stack is busy wait in a queue, a consecutive duplicate is dropped, and a long
// queue speeds every animation up (times x f, f = 1 - (n - startAcc) / (2 (endAcc - startAcc)) for the
// largest queue length n in [startAcc, endAcc) seen since the queue last ran empty).
//
// State machine (`isState1`: a row is sliding in; `isState2`: full or a row is leaving, notices wait):
//   idle -> showing -> full/leaving -> scrolling (one row per showTime + hideTime) -> idle.
// Moves, scales and fades are engine tweens (linear; a tween first steps the frame after it is made);
// the fade drives the row's CanvasGroup, which is added to a row copy that has none. Rows are never
// destroyed by the table: they cycle through `reuseList`.
//
// Decisions: without `onCompareData` two notices count as different (nothing is called); a nil
// notice ends the showing step without a row. Callbacks are called through script::CallReported.
// Teardown (OnDestroy, also scripts' and the UI teardown's slot 9): the notice shown last, the five
// callbacks, the queue and the rows' notices are dropped; row objects stay in the scene.
// Thread: main thread only.

#include <deque>
#include <list>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "script/lua_function.h"

class AutoHideTable final : public engine::Component {
 public:
  struct Entity {
    engine::Ref<engine::SceneObject> obj;
    bool autoHide = false;  // shown into an empty stack: this row starts the scrolling
    script::LuaRef table;
  };

  engine::Ref<engine::SceneObject> item;
  float upTime = 0.5f;
  float showTime = 0.5f;
  float hideTime = 0.3f;
  float scaleTime = 0.2f;
  float startAcc = 3.0f;
  float endAcc = 15.0f;
  int visibleItemCount = 3;
  script::LuaFunction onCompareData;
  script::LuaFunction onItemRender;
  script::LuaFunction onItemShow;
  script::LuaFunction onItemBeginHide;
  script::LuaFunction onTableHide;

  // Sets the row template; while the table is idle its measures are taken again, so a table that a
  // script makes (its Awake ran before the template was set) measures the template it is given.
  void SetItem(engine::SceneObject* row);
  void AddItem(const script::LuaRef& table);
  float GetHideTime() const { return realHideTime; }
  void RemoveItem() {}
  void OnDestroy() override;

  // Working state, readable by tests.
  const std::deque<script::LuaRef>& Queue() const { return q; }
  const std::list<Entity>& Rows() const { return itemList; }
  std::size_t ReuseCount() const { return reuseList.size(); }
  float CurStartPos() const { return curStartPos; }
  bool IsState1() const { return isState1; }
  bool IsState2() const { return isState2; }

 protected:
  void Awake() override;

 private:
  void ResetTimes();
  void ShowNext();
  void Scroll();
  bool Same(const script::LuaRef& a, const script::LuaRef& b) const;
  engine::SceneObject* TakeRow();
  void Recycle(engine::SceneObject* row);

  std::deque<script::LuaRef> q;
  std::list<Entity> itemList;
  std::deque<engine::Ref<engine::SceneObject>> reuseList;
  float itemHeight = 0.0f;
  float tableHeight = 0.0f;
  engine::Vector3 startPos;
  float curStartPos = 0.0f;
  float curEndPos = 0.0f;
  float realUpTime = 0.5f;
  float realShowTime = 0.5f;
  float realHideTime = 0.3f;
  float realScaleTime = 0.2f;
  int maxCount = 0;
  bool isState1 = false;
  bool isState2 = false;
  script::LuaRef prevShowTable;
};

namespace Vantor::View {
// The UI teardown's slot 9 (filled when the view's exports register).
void TeardownAutoHideTable(AutoHideTable& table);
}  // namespace Vantor::View
