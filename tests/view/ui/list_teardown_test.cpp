// The UI teardown over a screen holding every list: a reference holder lists a virtualised table, a
// sorted list, a template list, an accordion, a drag-end reporter and a button, each set up from Lua
// with callbacks and row data. Releasing the holder gives every script reference back, and a second
// release changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "foundation/scripting/refer_game_objects.h"
#include "view/ui/scroll_rect_table.h"
#include "view/ui/t_list.h"
#include "view/ui/t_scroll_event.h"
#include "view/ui/t_ui_list.h"
#include "view/ui/tile_scroll_table.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using namespace Vantor::View;
using Vantor::ReferGameObjects;
using Vantor::VuiExtend::ScrollRectItem;
using Vantor::VuiExtend::ScrollRectTable;

// Each test here builds one screen and then works it from Lua. Add lists a component with the
// holder, so the holder's release can reach it; objects that are only set as globals, such as the
// scroll view, the row line and the accordion's templates, are not in the holder's own list.
class ListTeardownTest : public ViewUiTest {
 protected:
  template <class C>
  C* Add(RectTransform* rect) {
    // screen_ must be set before the first call, as the new component goes straight into its list.
    // That is why BuildScreen creates the holder ahead of everything else.
    C* component = rect->GetSceneObject()->AddComponent<C>();
    screen_->monos.emplace_back(component);
    return component;
  }

  // An item template with one image in its references.
  template <class Item>
  Item* Template(RectTransform* parent, const std::string& name) {
    // Minimum and maximum anchors are the same point, the parent's top left corner, so the
    // template keeps its 100 by 30 size whatever the parent measures.
    RectTransform* rect = MakeRect(parent, name, {100, 30});
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    auto* face = rect->GetSceneObject()->AddComponent<engine::Image>();
    Item* item = rect->GetSceneObject()->AddComponent<Item>();
    // The item has a reference list of its own, separate from the holder's, so the release is also
    // tried on items that list something.
    item->monos = {engine::Ref<engine::Object>(face)};
    return item;
  }

  // Only objects, links and globals are made here. Callbacks and row data come later from the
  // test's script, so a reference count taken between the two covers the bindings alone.
  void BuildScreen() {
    RectTransform* root = MakeRect(canvas_, "Screen", {600, 400});
    screen_ = root->GetSceneObject()->AddComponent<ReferGameObjects>();
    // The virtualised table.
    RectTransform* tableRect = MakeRect(root, "Table", {300, 60});
    Template<ScrollRectItem>(tableRect, "Cell");
    SetGlobal<ScrollRectTable*>("tbl", Add<ScrollRectTable>(tableRect));
    // The sorted list.
    RectTransform* listRect = MakeRect(root, "Sorted", {300, 200});
    auto* row = Template<TListItem>(listRect, "Row");
    row->GetSceneObject()->SetActive(false);
    auto* list = Add<TList>(listRect);
    list->itemPrefab = engine::Ref<TListItem>(row);
    SetGlobal<TList*>("list", list);
    // The reporter sits on the same object as the sorted list, so one object carries two
    // components that the holder lists separately.
    SetGlobal<TScrollEvent*>("reporter", Add<TScrollEvent>(listRect));
    // The template list in its scroll view.
    RectTransform* view = MakeRect(root, "View", {300, 200});
    view->SetPivot({0, 1});
    RectTransform* content = MakeRect(view, "Content", {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    auto* scroll = view->GetSceneObject()->AddComponent<engine::ScrollView>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    SetGlobal<engine::ScrollView*>("scroll", scroll);
    SetGlobal<TUIListItem*>("line", Template<TUIListItem>(content, "Line"));
    // The list lives on an object outside the scroll view. The script joins the two through
    // parentScroller and itemPrefabs before it calls Init.
    SetGlobal<TUIList*>("uilist", Add<TUIList>(MakeRect(root, "UIList", {10, 10})));
    // The accordion.
    RectTransform* accRect = MakeRect(root, "Accordion", {300, 300});
    auto* tile = Template<ScrollRectItem>(accRect, "DetailTemplate");
    tile->GetSceneObject()->SetActive(false);
    SetGlobal<ScrollRectItem*>("detail", tile);
    RectTransform* tileRect = MakeRect(root, "TileTemplate", {300, 40});
    auto* tileItem = tileRect->GetSceneObject()->AddComponent<TileScrollItem>();
    tileItem->titleInfo = engine::Ref<RectTransform>(MakeRect(tileRect, "Title", {300, 40}));
    tileItem->content = engine::Ref<RectTransform>(MakeRect(tileRect, "Content", {300, 10}));
    tileItem->monos = {engine::Ref<engine::Object>(tileItem->titleInfo.Get())};
    tileRect->GetSceneObject()->SetActive(false);
    SetGlobal<TileScrollItem*>("tileTemplate", tileItem);
    acc_ = Add<TileScrollTable>(accRect);
    SetGlobal<TileScrollTable*>("acc", acc_);
    // A button with a code listener.
    SetGlobal<engine::Button*>("button", Add<engine::Button>(MakeRect(root, "Button", {80, 30})));
    SetGlobal<ReferGameObjects*>("screen", screen_);
  }

  // Null until BuildScreen has run. The accordion is kept as a pointer because the test clicks one
  // of its tiles from C++.
  ReferGameObjects* screen_ = nullptr;
  TileScrollTable* acc_ = nullptr;
};

TEST_F(ListTeardownTest, ReleasingTheScreenGivesEveryScriptReferenceBack) {
  BuildScreen();
  Run("keep = {}");  // the count before the screen's scripts ran
  // Taken after every SetGlobal, so whatever those bindings hold is on both sides of the later
  // comparisons.
  const int before = lua_.Server().ReferenceCount();
  // Twelve functions are handed over: three to the table, two to the sorted list, one to the
  // reporter, two to the template list, three to the accordion and one to the button. The render
  // callbacks also store a new Lua table or the row's own data on the items they fill.
  Run(R"(
    tbl.pageSize = 3
    tbl.onPreRender = function(item, row, e) end
    tbl.onItemRender = function(item, row, e) item.data = e end
    tbl.onItemDispose = function(item, k) end
    tbl.data = {{n = 1}, {n = 2}, {n = 3}, {n = 4}}
    list.onRenderFunc = function(item, id) item.userObject = {id = id} end
    list.onClickFunc = function(item, id) end
    list:Init()
    for id = 1, 5 do list:AddData(id, id, 30) end
    list:InitDone()
    reporter.onEndDrag = function(delta) end
    uilist.itemPrefabs = {line}
    uilist.parentScroller = scroll
    uilist.onItemRender = function(data, item) item.userObject = data end
    uilist.onDragDeadLineBottom = function() end
    uilist:Init()
    for k = 1, 4 do uilist:PushData({k = k}, 40, 0) end
    acc.tilePrefab = tileTemplate
    acc.detailPrefab = detail
    acc.titleInit = function(i, tile) tile.data = {group = i} end
    acc.updateItem = function(item, value) item.data = {value = value} end
    acc.titleState = function(tile) end
    acc.data = {{'a', 'b'}, {'c'}}
    button.onClick:AddListener(function() end)
  )");
  Frame(3);
  // One tile per group in acc.data. The first group, 'a' and 'b', is opened below and gives two
  // details; the second is never clicked, so the release meets both kinds of tile.
  ASSERT_EQ(acc_->tsItemList.size(), 2u);
  acc_->tsItemList[0]->OnTileClick();  // its two details are filled
  ASSERT_EQ(acc_->tsItemList[0]->itemList.size(), 2u);
  // Twelve callbacks held once each would not pass this bound, so row data must be held as well.
  // Without this check the equality below could pass on a screen that never took any references.
  EXPECT_GT(lua_.Server().ReferenceCount(), before + 20);
  Run("screen:Destroy()");
  // Equality catches both errors: a higher count means a reference was kept, a lower one that
  // something was released twice.
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
  EXPECT_TRUE(screen_->isDestroyed);
  Run("screen:Destroy()");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
}

}  // namespace
}  // namespace view_ui_test
