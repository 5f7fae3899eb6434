/*
 * Drives a row of page dots with a left and a right arrow. Pages count from 1; with a window set,
 * the dots stand for just the group of _shownMaxCount pages that holds the current one. Clicks and
 * setters change the state and then go through Refresh, which bounds the index, adds or removes
 * dots and updates the buttons, while RefreshIndex also reports the page to onTabBtn. Awake adopts
 * the children already in the row and takes the first as the template for further dots.
 */
#include "view/ui/page_toggle.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

// Clicks of `button` go to `handler` of the pager only.
template <class F>
void Route(TButton* button, const engine::Ref<PageToggle>& pager, F handler) {
  if (!button) return;
  engine::UIEvent<>& click = *button->GetOnClick();
  click.RemoveAllListeners();
  click.AddListener([pager, handler] {
    // Tested at click time, because the button can outlive the pager.
    if (PageToggle* p = pager.Get()) handler(*p);
  });
}

}  // namespace

void PageToggle::Awake() {
  if (engine::Transform* row = layout.Get()) {
    if (engine::Transform* first = row->GetChild(0)) dotTemplate = engine::Ref<engine::SceneObject>(first->GetSceneObject());
    // The children are collected first, so that destroying one cannot disturb the walk over the
    // row.
    std::vector<engine::Ref<engine::Transform>> children;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) children.emplace_back(row->GetChild(i));
    for (const auto& child : children) {
      if (child && !AddChild(child.Get())) GetSceneObject()->GetWorld().Destroy(child->GetSceneObject());
    }
    // Children that AddChild refused still count as pages: if a window of five turns away the last
    // two of seven children, the page count is seven.
    _pageCount = static_cast<int>(children.size());
  }
  RefreshIndex();
  const engine::Ref<PageToggle> self(this);
  Route(leftBtn.Get(), self, [](PageToggle& p) { p.LeftBtnHandler(); });
  Route(rightBtn.Get(), self, [](PageToggle& p) { p.RightBtnHandler(); });
}

// Adopts the object of c as the next dot, or clones the template when there is none. False means
// that no dot was added, which is what ends the filling loops in Refresh and ChangeCount.
bool PageToggle::AddChild(engine::Transform* c) {
  if (HasWindow() && static_cast<int>(childRefs.size()) >= _shownMaxCount) return false;
  if (childRefs.size() >= kMaxDots) {
    // A page count from a script must not make objects without end.
    engine::Log::Warning("PageToggle '" + GetSceneObject()->GetName() + "': no more than " +
                         std::to_string(kMaxDots) + " dots");
    return false;
  }
  engine::SceneObject* dot = c ? c->GetSceneObject() : nullptr;
  if (!dot) {
    engine::SceneObject* source = dotTemplate.Get();
    engine::Transform* row = layout.Get();
    if (!source || !row) {
      engine::Log::Warning("PageToggle '" + GetSceneObject()->GetName() + "': no dot template to clone");
      return false;
    }
    dot = GetSceneObject()->GetWorld().Instantiate(source, row, false);
  }
  TButton* button = dot->GetComponent<TButton>();
  childRefs.emplace_back(button);
  // The dot's position counted from 1, fixed in its click handler. It stays right because dots are
  // removed from the end only.
  const int n = static_cast<int>(childRefs.size());
  Route(button, engine::Ref<PageToggle>(this), [n](PageToggle& p) { p.PointBtnHandler(n); });
  return true;
}

void PageToggle::PointBtnHandler(int idx) {
  // Adds the pages before the current window to the dot's position: with five per window and page
  // 7 current, dot 3 gives 3 + 6 - 1 = 8.
  _curIdx = HasWindow() ? idx + (_curIdx - 1) - ((_curIdx - 1) % _shownMaxCount) : idx;
  RefreshIndex();
}

void PageToggle::LeftBtnHandler() {
  // A step past either end is bounded in Refresh, and onTabBtn is then called with the page that
  // was already current.
  _curIdx -= 1;
  RefreshIndex();
}

void PageToggle::RightBtnHandler() {
  _curIdx += 1;
  RefreshIndex();
}

void PageToggle::SetPageCount(int value) {
  if (value <= 0 || value == _pageCount) return;
  _pageCount = value;
  // Refresh rather than RefreshIndex, so onTabBtn is not called for a new count.
  Refresh();
}

void PageToggle::SetShownMaxCount(int value) {
  if (value <= 0 || value == _shownMaxCount) return;
  _shownMaxCount = value;
  Refresh();
}

void PageToggle::SetCurIdx(int value) {
  _curIdx = value;
  RefreshIndex();
}

void PageToggle::RefreshIndex() {
  // Comes first so that onTabBtn receives the bounded index.
  Refresh();
  if (onTabBtn && !lockCallBack) onTabBtn(_curIdx);
}

void PageToggle::RemoveLastDot() {
  if (TButton* dot = childRefs.back().Get()) GetSceneObject()->GetWorld().Destroy(dot->GetSceneObject());
  childRefs.pop_back();
}

void PageToggle::Refresh() {
  _curIdx = std::max(_curIdx, 1);
  _curIdx = std::min(_curIdx, _pageCount);  // -1 while the count is unknown
  int wanted = _pageCount;
  if (HasWindow() && layout) {
    // Windows count from 0. With 12 pages and five per window, page 11 lies in window 2, the last,
    // which gets 12 - 10 = 2 dots; page 7 lies in window 1 and gets five. With exactly 10 pages
    // last is 2, which no page reaches, so both windows are full.
    const int window = (_curIdx - 1) / _shownMaxCount;
    const int last = _pageCount / _shownMaxCount;
    wanted = window == last ? _pageCount - _shownMaxCount * window : _shownMaxCount;
  }
  while (static_cast<int>(childRefs.size()) > wanted && !childRefs.empty()) RemoveLastDot();
  // The result of AddChild has to be tested: without a template the count would never grow and the
  // loop would not end.
  while (static_cast<int>(childRefs.size()) < wanted && AddChild(nullptr)) {
  }
  if (autoHideArrow) {
    if (TButton* left = leftBtn.Get()) left->GetSceneObject()->SetActive(_curIdx != 1);
    if (TButton* right = rightBtn.Get()) right->GetSceneObject()->SetActive(_curIdx != _pageCount);
  }
  if (!layout) return;
  // The current page's place within its window: page 7 with five per window is dot 2. That dot
  // alone is made unclickable below.
  const int current = HasWindow() ? (_curIdx - 1) % _shownMaxCount + 1 : _curIdx;
  for (std::size_t i = 0; i < childRefs.size(); ++i) {
    if (TButton* dot = childRefs[i].Get()) dot->SetInteractable(static_cast<int>(i) + 1 != current);
  }
}

void PageToggle::ChangeCount(int count) {
  if (!layout) return;
  // The refresh that follows makes as many dots as there are pages; the count becomes the page count
  // so that it keeps the dots asked for rather than undoing them.
  if (count > 0) _pageCount = count;
  while (static_cast<int>(childRefs.size()) > count && !childRefs.empty()) RemoveLastDot();
  while (static_cast<int>(childRefs.size()) < count && AddChild(nullptr)) {
  }
  RefreshIndex();
}

namespace Vantor::View {

void RegisterPageToggle() {
  engine::ClassBuilder<PageToggle>("PageToggle")
      .Base<engine::Component>()
      .Field("layout", &PageToggle::layout)
      .Field("leftBtn", &PageToggle::leftBtn)
      .Field("rightBtn", &PageToggle::rightBtn)
      .Field("autoHideArrow", &PageToggle::autoHideArrow)
      .Field("lockCallBack", &PageToggle::lockCallBack)
      .Field("loopPage", &PageToggle::loopPage)
      .Property("pageCount", &PageToggle::GetPageCount, &PageToggle::SetPageCount)
      .Property("curIdx", &PageToggle::GetCurIdx, &PageToggle::SetCurIdx)
      .Property("shownMaxCount", &PageToggle::GetShownMaxCount, &PageToggle::SetShownMaxCount)
      // The callback can only be set; reading it gives nil.
      .Property("onTabBtn", [](PageToggle&) { return std::function<void(int)>(); },
                [](PageToggle& p, std::function<void(int)> fn) { p.onTabBtn = std::move(fn); })
      .Method("Refresh", &PageToggle::Refresh)
      .ContentField("dotTemplate", &PageToggle::dotTemplate)
      .ContentField("childRefs", &PageToggle::childRefs);
}

}  // namespace Vantor::View
