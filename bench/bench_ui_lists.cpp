// The virtualised table scrolled one row per frame, with a Lua render callback that sets one field of
// the item: a 10,000-row table paired with the same scroll over a 100-row table, frame by frame, on one
// World (both tables live; only the scrolled one has rows to hand over). Target: at most 1.2x, since a
// step re-fills one row whatever the table's length. Reports the item objects of the large table
// (target: pageSize).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_world.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "host/plua.h"
#include "paired_ratio.h"
#include "script/script_server.h"
#include "view/ui/scroll_rect_table.h"
#include "view/view_exports.h"

namespace {

using Vantor::VuiExtend::ScrollRectItem;
using Vantor::VuiExtend::ScrollRectTable;

constexpr float kFrame = 1.0f / 30.0f;

class TableScreen {
 public:
  TableScreen() : world_(vantor_bench::QuietScreenSettings()) {
    Vantor::View::RegisterViewExports();
    canvas_ = engine::RectTransform::CreateObject(world_, "Canvas")->AddComponent<engine::Canvas>();
    script::StartOptions options;
    options.bindOnWorker = false;
    server_ = std::make_shared<script::ScriptServer>();
    server_->Start(std::move(options));
    Vantor::PLua::lua = server_;
    server_->DoString(R"lua(
      function fill(t, n) local rows = {} for k = 1, n do rows[k] = {name = "row " .. k} end t.data = rows end
      function render(item, row, entry) item.data = entry.name end
    )lua");
  }
  ~TableScreen() { Vantor::PLua::lua.reset(); }

  ScrollRectTable* MakeTable(int rows) {
    engine::SceneObject* content = engine::RectTransform::CreateObject(world_, "Content", canvas_->GetTransform());
    engine::SceneObject* tile = engine::RectTransform::CreateObject(world_, "Tile", content->GetTransform());
    engine::RectTransform::Of(tile)->SetSizeDelta({100, 50});
    tile->AddComponent<ScrollRectItem>();
    auto* table = content->AddComponent<ScrollRectTable>();
    server_->SetGlobalValue<ScrollRectTable*>("t", table);
    server_->DoString("t.onItemRender = render fill(t, " + std::to_string(rows) + ")");
    return table;
  }

  // Moves the table's window one row on (back to the top near the end) and runs a frame.
  void StepRow(ScrollRectTable* table, int& head, int rows) {
    head = head + 1 < rows - 10 ? head + 1 : 0;
    engine::RectTransform::Of(table)->SetAnchoredPosition({-100.0f * static_cast<float>(head), 0.0f});
    world_.RunFrame(kFrame);
  }

  engine::World& World() { return world_; }

 private:
  engine::World world_;
  engine::Canvas* canvas_ = nullptr;
  std::shared_ptr<script::ScriptServer> server_;
};

void BM_TableScroll10000RowsVs100Rows(benchmark::State& state) {
  constexpr int kSmall = 100, kLarge = 10000;
  TableScreen screen;
  ScrollRectTable* small = screen.MakeTable(kSmall);
  ScrollRectTable* large = screen.MakeTable(kLarge);
  for (int i = 0; i < 3; ++i) screen.World().RunFrame(kFrame);
  int smallHead = 0, largeHead = 0;
  vantor_bench::RunPairs(
      state, {.anchor = "rows100", .measured = "rows10000", .itemsPerIteration = 1},
      [&] { screen.StepRow(small, smallHead, kSmall); }, [&] { screen.StepRow(large, largeHead, kLarge); });
  state.counters["items"] = static_cast<double>(large->Items().size());
  state.counters["pageSize"] = large->pageSize;
}
BENCHMARK(BM_TableScroll10000RowsVs100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
