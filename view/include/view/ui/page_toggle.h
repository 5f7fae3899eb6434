#pragma once
// PageToggle (global): a pager: a row of page dots (TButtons under `layout`, cloned from its first
// child), optional left and right arrows, and an optional window that shows at most shownMaxCount
// dots at a time. Pages are 1-based.
// - When it wakes: the first child of `layout` becomes the dot template; each child is offered to
//   AddChild and one the window refuses is destroyed; pageCount becomes the child count; then
//   RefreshIndex, and the arrows' clicks go to LeftBtnHandler and RightBtnHandler only.
// - A click on dot n goes to page n of the current window (window start + n - 1), then RefreshIndex.
// - Refresh: curIdx clamped to 1..pageCount (-1 while pageCount is unknown); the dots of the current
//   window made (cloned from the template) or destroyed from the end; with autoHideArrow the left
//   arrow is hidden on page 1 and the right one on the last page; the current dot is not
//   interactable (it shows as selected), every other one is.
// - RefreshIndex: Refresh, then onTabBtn(curIdx) unless lockCallBack.
// - pageCount and shownMaxCount take only a value above 0 that differs from the current one.
// - loopPage is kept for scripts; the pager does not use it.
// Thread: main thread only.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "view/ui/t_button.h"

class PageToggle final : public engine::Component {
 public:
  // Dots made at most (a larger page count without a window is refused with a warning).
  static constexpr std::size_t kMaxDots = 1000;

  engine::Ref<engine::Transform> layout;
  engine::Ref<engine::SceneObject> dotTemplate;
  std::vector<engine::Ref<TButton>> childRefs;
  engine::Ref<TButton> leftBtn;
  engine::Ref<TButton> rightBtn;
  bool autoHideArrow = true;
  bool lockCallBack = false;
  bool loopPage = false;
  std::function<void(int)> onTabBtn;

  int GetPageCount() const { return _pageCount; }
  void SetPageCount(int value);
  int GetCurIdx() const { return _curIdx; }
  void SetCurIdx(int value);
  int GetShownMaxCount() const { return _shownMaxCount; }
  void SetShownMaxCount(int value);

  void Refresh();
  void RefreshIndex();
  // Appends `c` (null: a clone of the dot template) as the next dot; false when the window is full.
  bool AddChild(engine::Transform* c);
  void PointBtnHandler(int idx);
  // Destroys dots from the end or clones new ones until `count` remain (it also becomes the page
  // count, which the refresh that follows would otherwise restore), then RefreshIndex.
  void ChangeCount(int count);
  void LeftBtnHandler();
  void RightBtnHandler();

 protected:
  void Awake() override;

 private:
  bool HasWindow() const { return _shownMaxCount > 0; }
  void RemoveLastDot();

  int _pageCount = -1;
  int _curIdx = 1;
  int _shownMaxCount = -1;
};
