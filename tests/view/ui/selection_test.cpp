// Selection groups and the pager: a lone switch toggling, radio switches in a group (clicks,
// SetOnIndex by table, a switch outside the group), tabs made from children, and the pager's window
// of dots (12 pages, window 5: dots per page, the selected dot, clicks, arrows, lockCallBack,
// ChangeCount); every script-facing member used from Lua.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "test_support/log_capture.h"
#include "view/text/t_text.h"
#include "view/text/t_text_style.h"
#include "view/text/t_text_style_manager.h"
#include "view/ui/page_toggle.h"
#include "view/ui/switch_button.h"
#include "view/ui/t_button.h"
#include "view/ui/tab_group.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

// Drives switches, groups, tabs and pagers through both C++ calls and Lua, and reads the outcome
// from what a user would see: active state objects, button interactability and text styles. The
// Make helpers build objects while inactive and activate them once their fields are set, so waking
// sees the full setup. Clicks raise the button's event, the component updates its objects and
// index, and callbacks record the reported numbers for comparison. Indices and pages count from 1,
// with 0 meaning no selection. Where the helpers run a frame, it lets components start and
// destroyed objects go.
class SelectionTest : public ViewUiTest {
 protected:
  // A switch with its button and its two state objects, fields set before it wakes.
  SwitchButton* MakeSwitch(const std::string& name, bool on = false) {
    SceneObject* object = MakeRect(canvas_, name)->GetSceneObject();
    object->SetActive(false);
    // The test never assigns the switch's button field, yet clicks go through it: the switch takes
    // the button from its own object.
    object->AddComponent<TButton>();
    auto* sw = object->AddComponent<SwitchButton>();
    sw->normal = engine::Ref<SceneObject>(MakeRect(canvas_, name + "-off")->GetSceneObject());
    sw->highlight = engine::Ref<SceneObject>(MakeRect(canvas_, name + "-on")->GetSceneObject());
    sw->isOn = on;
    object->SetActive(true);
    return sw;
  }
  static std::string Lit(const std::vector<SwitchButton*>& switches) {
    std::string out;
    // A switch counts as lit when its highlight shows and its normal object is hidden. Both shown
    // or both hidden reads as 0.
    for (SwitchButton* s : switches) out += s->highlight->ActiveSelf() && !s->normal->ActiveSelf() ? '1' : '0';
    return out;
  }
  // Raises the event directly, without pointer input, so it also reaches the handlers of a hidden
  // or non-interactable button.
  static void Click(engine::Button* button) { button->GetOnClick()->Invoke(); }

  // Three switches in a group (onIndex 1), the group woken after its fields are set.
  ButtonGroup* MakeGroup(std::vector<SwitchButton*>& switches, std::vector<int>& reports) {
    // The order of creation gives the group index: s0 is 1 and s2 is 3.
    for (int i = 0; i < 3; ++i) switches.push_back(MakeSwitch("s" + std::to_string(i)));
    SceneObject* object = World().CreateObject("group");
    object->SetActive(false);
    auto* group = object->AddComponent<ButtonGroup>();
    for (SwitchButton* s : switches) group->buttonGroup.emplace_back(s);
    // Set before the group wakes, or the report of the initial selection would be lost. The
    // callback keeps a reference to the caller's vector, which must outlive its use.
    group->updateFunc = [&reports](int i) { reports.push_back(i); };
    object->SetActive(true);
    Frame();
    return group;
  }

  // A pager whose layout holds `dots` dot buttons, with arrows, woken after its fields are set.
  PageToggle* MakePager(int dots, int window) {
    SceneObject* object = MakeRect(canvas_, "pager")->GetSceneObject();
    object->SetActive(false);
    RectTransform* row = MakeRect(object->GetComponent<RectTransform>(), "row");
    // The dots are placed under the row before the pager wakes, because it takes its page count
    // from them.
    for (int i = 0; i < dots; ++i) MakeRect(row, "dot" + std::to_string(i))->GetSceneObject()->AddComponent<TButton>();
    auto* pager = object->AddComponent<PageToggle>();
    pager->layout = engine::Ref<engine::Transform>(row);
    pager->leftBtn = engine::Ref<TButton>(MakeRect(canvas_, "left")->GetSceneObject()->AddComponent<TButton>());
    pager->rightBtn = engine::Ref<TButton>(MakeRect(canvas_, "right")->GetSceneObject()->AddComponent<TButton>());
    // A window of 0 leaves the pager's own default in place.
    if (window > 0) pager->SetShownMaxCount(window);
    pager->onTabBtn = [this](int page) { pages_.push_back(page); };
    object->SetActive(true);
    Frame();
    return pager;
  }
  // The live dots and which of them shows as selected (1-based; 0: none).
  static std::pair<int, int> Dots(const PageToggle* pager) {
    // The selected dot is the one that cannot be clicked, and its number is its place among the
    // live dots. References to destroyed dots are skipped, so they neither count nor shift the
    // result.
    int count = 0, selected = 0;
    for (const auto& dot : pager->childRefs) {
      if (!dot) continue;
      ++count;
      if (!dot->GetInteractable()) selected = count;
    }
    return {count, selected};
  }

  std::vector<int> pages_;
};

TEST_F(SelectionTest, ALoneSwitchTogglesOnEachClick) {
  SwitchButton* sw = MakeSwitch("lone", true);
  std::vector<bool> changes;
  // Assigned after waking but before the first frame, in time for the report made at the start.
  // That report is the first `true`; the two clicks add `false` and `true`.
  sw->onValueChanged = [&](bool v) { changes.push_back(v); };
  Frame();  // started: shows isOn
  EXPECT_EQ(Lit({sw}), "1");
  Click(sw->button.Get());
  EXPECT_EQ(Lit({sw}), "0");
  Click(sw->button.Get());
  EXPECT_EQ(Lit({sw}), "1");
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(SelectionTest, GroupSwitchesAreRadioButtons) {
  std::vector<SwitchButton*> s;
  std::vector<int> reports;
  ButtonGroup* group = MakeGroup(s, reports);
  EXPECT_EQ(Lit(s), "100");
  EXPECT_EQ(reports, (std::vector<int>{1}));
  reports.clear();
  // In a group a click cannot turn the lit switch off, unlike a lone switch, so one stays
  // selected.
  Click(s[0]->button.Get());
  EXPECT_EQ(Lit(s), "100") << "a click on the switch that is on changes nothing";
  EXPECT_TRUE(reports.empty());
  Click(s[2]->button.Get());
  EXPECT_EQ(Lit(s), "001");
  EXPECT_EQ(group->onIndex, 3);
  EXPECT_EQ(reports, (std::vector<int>{3})) << "the new index is reported once";

  SwitchButton* stranger = MakeSwitch("stranger");
  // Belonging to the group is not enough: the index comes from the group's list, and this switch
  // is not in it. The callback still runs, with the unchanged index 3.
  stranger->SetGroup(group);
  reports.clear();
  group->SetOnSwitch(stranger);
  EXPECT_EQ(group->onIndex, 3) << "a switch outside the list leaves onIndex";
  EXPECT_EQ(reports, (std::vector<int>{3}));
  EXPECT_EQ(group->GetOnSwitch(), s[2]);
}

TEST_F(SelectionTest, SetOnIndexTakesIndicesUpToTheCount) {
  std::vector<SwitchButton*> s;
  std::vector<int> reports;
  ButtonGroup* group = MakeGroup(s, reports);
  struct Case {
    int index;
    const char* lit;
    int onIndex;
    std::vector<int> reports;
    bool hasOnSwitch;
  };
  // The cases share one group, so each starts from the state the previous one left. Index 4 is
  // ignored and therefore still shows the third switch from the case before, while -2 is stored as
  // given although nothing is lit.
  const Case cases[] = {
      {0, "000", 0, {}, false},    // none: no report
      {3, "001", 3, {3}, true},    // the count: the last one
      {4, "001", 3, {}, true},     // beyond: ignored
      {-2, "000", -2, {}, false},  // negative: none
      {2, "010", 2, {2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    reports.clear();
    group->SetOnIndex(c.index);
    EXPECT_EQ(Lit(s), c.lit);
    EXPECT_EQ(group->onIndex, c.onIndex);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(group->GetOnSwitch() != nullptr, c.hasOnSwitch);
  }
}

TEST_F(SelectionTest, ScriptsDriveTheGroup) {
  std::vector<SwitchButton*> s;
  std::vector<int> reports;
  ButtonGroup* group = MakeGroup(s, reports);
  SetGlobal("group", engine::Ref<ButtonGroup>(group));
  // Replacing updateFunc sends the reports to `seen`. Writing onIndex moves the index without a
  // report, so `seen` holds just the 3 from SetOnIndex and the 1 from SetOnSwitch.
  Run(R"(
    seen = {}
    group.updateFunc = function(i) seen[#seen + 1] = i end
    assert(group.updateFunc == nil, "set only")
    assert(#group.buttonGroup == 3 and group.onIndex == 1)
    group.onIndex = 2  -- written directly: no switch changes
    assert(group:GetOnSwitch() == group.buttonGroup[2])
    group:SetOnIndex(3)
    group:SetOnSwitch(group.buttonGroup[1])
    assert(group.onIndex == 1 and group:GetOnSwitch() == group.buttonGroup[1])
    assert(#seen == 2 and seen[1] == 3 and seen[2] == 1)
  )");
  EXPECT_EQ(Lit(s), "000") << "SetOnSwitch moves the index and turns the old switch off; turning one on is SetOn's";
}

TEST_F(SelectionTest, TabsSelectByPositionAndIgnoreOutOfRange) {
  // Two styles, so that both style numbers used by the tabs below, 1 and 2, have an entry.
  auto* manager = World().CreateObject("styles")->AddComponent<Vantor::View::TTextStyleManager>();
  for (int i = 0; i < 2; ++i)
    manager->styles.emplace_back(World().CreateObject("style")->AddComponent<Vantor::View::TTextStyle>());
  SceneObject* object = MakeRect(canvas_, "tabs")->GetSceneObject();
  object->SetActive(false);
  std::vector<TButton*> buttons;
  std::vector<Vantor::View::TText*> labels;
  for (int i = 0; i < 4; ++i) {
    RectTransform* tab = MakeRect(object->GetComponent<RectTransform>(), "tab" + std::to_string(i));
    buttons.push_back(tab->GetSceneObject()->AddComponent<TButton>());
    auto* btn = tab->GetSceneObject()->AddComponent<TabBtn>();
    labels.push_back(MakeRect(tab, "label")->GetSceneObject()->AddComponent<Vantor::View::TText>());
    btn->targetText = engine::Ref<Vantor::View::TText>(labels.back());
    btn->selectStyle = 2;
    btn->unSelectStyle = 1;
  }
  auto* tabs = object->AddComponent<TabGroup>();
  object->SetActive(true);
  // One letter per tab, covering button and label together: o is clickable with the unselected
  // style, X is not clickable with the selected one. A question or exclamation mark means the two
  // disagree, so a half-done change cannot pass.
  auto state = [&] {
    std::string out;
    for (int i = 0; i < 4; ++i)
      out += buttons[static_cast<std::size_t>(i)]->GetInteractable() ? (labels[static_cast<std::size_t>(i)]->fontStyleID == 1 ? 'o' : '?')
                                                                      : (labels[static_cast<std::size_t>(i)]->fontStyleID == 2 ? 'X' : '!');
    return out;
  };
  // No frame has run: the first tab is selected as soon as the object becomes active.
  EXPECT_EQ(state(), "Xooo") << "tab 1 selected and not clickable";
  SetGlobal("tabs", engine::Ref<TabGroup>(tabs));
  Run(R"(
    picked = {}
    tabs.onTabBtn = function(i) picked[#picked + 1] = i end
    tabs.curIdx = 5
    tabs.curIdx = 0
    assert(tabs.curIdx == 1 and #picked == 0, "out of range: nothing")
    tabs.curIdx = 3
    tabs.curIdx = 3  -- the same again selects again
    assert(#picked == 2 and picked[2] == 3)
  )");
  EXPECT_EQ(state(), "ooXo");
  // The clicked button is the second tab, so the script's third entry is 2, after the two
  // selections of tab 3.
  Click(buttons[1]);
  EXPECT_EQ(state(), "oXoo");
  EXPECT_EQ(Eval("picked[3]"), "2");
}

TEST_F(SelectionTest, PagerWindowOfFiveOverTwelvePages) {
  PageToggle* pager = MakePager(12, 5);
  EXPECT_EQ(pager->GetPageCount(), 12) << "counted before the refused dots went";
  EXPECT_EQ(static_cast<int>(pager->layout->ChildCount()), 5) << "dots beyond the window destroyed";
  struct Case {
    int page;
    int dots;
    int selected;
  };
  // The window is a block of five pages, not one centred on the selection. Page 7 lies in 6-10 and
  // is its dot 2; page 11 opens the last block, which has two pages left and so two dots. Ending
  // on page 3 checks that the row grows back from two dots to five.
  const Case cases[] = {{1, 5, 1}, {5, 5, 5}, {6, 5, 1}, {7, 5, 2}, {10, 5, 5}, {11, 2, 1}, {12, 2, 2}, {3, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    pager->SetCurIdx(c.page);
    Frame();
    EXPECT_EQ(Dots(pager), std::make_pair(c.dots, c.selected));
    EXPECT_EQ(pager->GetCurIdx(), c.page);
  }
  pager->SetCurIdx(7);
  pages_.clear();
  // The dot's page is the first of the window plus its offset: 6 + 3 = 9.
  Click(pager->childRefs[3].Get());
  EXPECT_EQ(pager->GetCurIdx(), 9) << "the fourth dot of the window 6-10";
  EXPECT_EQ(pages_, (std::vector<int>{9}));
}

TEST_F(SelectionTest, PagerArrowsClampAndLockCallBack) {
  PageToggle* pager = MakePager(4, 0);
  SceneObject* left = pager->leftBtn->GetSceneObject();
  SceneObject* right = pager->rightBtn->GetSceneObject();
  // On page 1 there is nothing to the left, so that arrow is hidden.
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_TRUE(right->ActiveSelf());
  pages_.clear();
  pager->LeftBtnHandler();
  EXPECT_EQ(pager->GetCurIdx(), 1) << "clamped";
  EXPECT_EQ(pages_, (std::vector<int>{1})) << "still reported";
  Click(pager->rightBtn.Get());
  Click(pager->rightBtn.Get());
  Click(pager->rightBtn.Get());
  // The page is already 4 and the arrow hidden, but Click still reaches the handler, which must
  // hold the page at 4.
  Click(pager->rightBtn.Get());
  EXPECT_EQ(pager->GetCurIdx(), 4);
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  EXPECT_EQ(Dots(pager), std::make_pair(4, 4));

  SetGlobal("pager", engine::Ref<PageToggle>(pager));
  // Starts on page 4. The locked change to 2 moves the page silently and shows both arrows, which
  // then stay because hiding is turned off. Changing the page count and the window reports
  // nothing, so page 6 is the one entry in `got`.
  Run(R"(
    got = {}
    pager.onTabBtn = function(p) got[#got + 1] = p end
    pager.lockCallBack = true
    pager.curIdx = 2
    assert(#got == 0, "locked: no callback")
    assert(pager.layout ~= nil and pager.leftBtn ~= nil and pager.rightBtn ~= nil)
    pager.lockCallBack = false
    pager.loopPage = true
    assert(pager.loopPage and pager.autoHideArrow)
    pager.autoHideArrow = false
    pager.pageCount = 0   -- ignored
    pager.pageCount = 6
    pager.shownMaxCount = 3
    pager.curIdx = 6
    assert(pager.pageCount == 6 and pager.shownMaxCount == 3 and #got == 1 and got[1] == 6)
    pager:Refresh()
  )");
  Frame();
  // With a window of 3, page 6 is the last dot of the block 4-6.
  EXPECT_EQ(Dots(pager), std::make_pair(3, 3));
  EXPECT_TRUE(right->ActiveSelf()) << "autoHideArrow off: the arrows stay as they were, on the last page too";
  pager->ChangeCount(2);
  Frame();
  EXPECT_EQ(Dots(pager), std::make_pair(2, 2)) << "the page count follows: page 6 of 2 is clamped to 2";
}

TEST_F(SelectionTest, ChangeCountLeavesExactlyThatManyDots) {
  PageToggle* pager = MakePager(5, 0);
  pager->ChangeCount(3);
  // The surplus dots are counted after a frame, once their destruction has taken effect.
  Frame();
  EXPECT_EQ(Dots(pager).first, 3);
  EXPECT_EQ(static_cast<int>(pager->layout->ChildCount()), 3);
  EXPECT_EQ(pager->GetPageCount(), 3) << "kept by the refresh that follows";
  pager->ChangeCount(6);
  Frame();
  EXPECT_EQ(Dots(pager).first, 6);
  EXPECT_EQ(static_cast<int>(pager->layout->ChildCount()), 6) << "new dots cloned from the first";

  // A script's huge page count stops at the cap with a warning rather than making objects forever.
  vantor_test::LogCapture log;
  SetGlobal("pager", engine::Ref<PageToggle>(pager));
  Run("pager.pageCount = 2000000000");
  // Checked without a frame: the setter creates the dots itself. The single warning expected next
  // shows that the loop stops at the cap instead of warning for the dots it refuses.
  EXPECT_EQ(pager->childRefs.size(), PageToggle::kMaxDots);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no more than 1000 dots"), 1);
}

}  // namespace
}  // namespace view_ui_test
