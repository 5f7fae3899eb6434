#pragma once
// A virtualised table on the view UI fixture: a 500 x 100 view at the canvas centre, the table on its
// content (anchored to the view's top left), a 100 x 50 template item with an image, and the fixture's
// script state as the main state (where the insert and remove snippets compile). Scripts reach the
// table as the global `tbl`; the Lua helpers below record callbacks into `log`.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "host/plua.h"
#include "view/ui/scroll_rect_table.h"
#include "view_ui_fixture.h"

namespace view_ui_test {

using Vantor::VuiExtend::ScrollRectItem;
using Vantor::VuiExtend::ScrollRectTable;

class ScrollTableTest : public ViewUiTest {
 protected:
  void SetUp() override {
    ViewUiTest::SetUp();
    // The fixture owns the state; the host only borrows it for the test.
    Vantor::PLua::lua = std::shared_ptr<script::ScriptServer>(&lua_.Server(), [](script::ScriptServer*) {});
  }
  void TearDown() override {
    Vantor::PLua::lua.reset();
    ViewUiTest::TearDown();
  }

  // Builds the view, content, template and table; the table starts at the next frame.
  ScrollRectTable* MakeTable(int columns = 0, ScrollRectTable::Direction direction = ScrollRectTable::Direction::Down) {
    view_ = MakeRect(canvas_, "View", {500, 100});
    view_->GetSceneObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.15f, 0.15f, 0.2f, 1));
    content_ = MakeRect(view_, "Content", {500, 100});
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({0, 1});
    content_->SetPivot({0, 1});
    content_->SetAnchoredPosition({0, 0});
    RectTransform* tile = MakeRect(content_, "Tile", {100, 50});
    auto* image = tile->GetSceneObject()->AddComponent<engine::Image>();
    auto* item = tile->GetSceneObject()->AddComponent<ScrollRectItem>();
    item->names = {"icon"};
    item->monos = {engine::Ref<engine::Object>(image)};
    table_ = content_->GetSceneObject()->AddComponent<ScrollRectTable>();
    table_->columns = columns;
    table_->direction = direction;
    SetGlobal<ScrollRectTable*>("tbl", table_);
    // log: one line per callback; rows(n): a table of n rows {name = "r<k>"}.
    Run(R"(
      log = {}
      function rows(n) local t = {} for k = 1, n do t[k] = {name = "r" .. k} end return t end
      function entryName(e) if e == nil then return "nil" end return e.name end
      tbl.onPreRender = function(item, row, e) log[#log + 1] = "pre " .. row .. " " .. entryName(e) end
      tbl.onItemRender = function(item, row, e) log[#log + 1] = "render " .. row .. " " .. entryName(e) end
    )");
    return table_;
  }

  // Frames until the render queue is empty.
  void Settle() {
    for (int i = 0; i < 10 && (i == 0 || table_->PendingRenders() > 0); ++i) Frame();
  }

  // The callback lines since the last call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> lines;
    const int n = std::stoi(Eval("#log"));
    for (int k = 1; k <= n; ++k) lines.push_back(Eval("log[" + std::to_string(k) + "]"));
    Run("log = {}");
    return lines;
  }

  // The position of the item showing `row` in the item list, -1 when none does.
  int ItemOf(int row) const {
    const auto& rows = table_->ItemRows();
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (rows[k] == row) return static_cast<int>(k);
    return -1;
  }

  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRectTable* table_ = nullptr;
};

}  // namespace view_ui_test
