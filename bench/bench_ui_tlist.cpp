// The sorted list of 10,000 rows scrolled by a step each frame: the list's own pass (every row's
// visibility test, items taken and given back, the visible rows placed) paired with a flat loop of
// the same visibility test over the rows' positions and heights. Target: at most 3x, since rows that
// stay out of sight cost only their test. Reports the rows holding items (target: only the visible).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_world.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "paired_ratio.h"
#include "view/ui/t_list.h"
#include "view/view_exports.h"

namespace {

using Vantor::View::TList;
using Vantor::View::TListItem;

constexpr int kRows = 10000;
constexpr float kRowHeight = 40.0f;
constexpr float kStep = 13.0f;

struct RowBox {
  float pos;
  float size;
};

// The same test as the list's rows, over plain data; the count keeps the loop from being dropped.
int VisibleRows(const std::vector<RowBox>& rows, float offset, float mask) {
  int visible = 0;
  for (const RowBox& row : rows) {
    const float at = offset + row.pos;
    visible += (at + row.size >= 0.0f && at <= mask) ? 1 : 0;
  }
  return visible;
}

void BM_TListScrollPassVsFlatLoop(benchmark::State& state) {
  Vantor::View::RegisterViewExports();
  engine::World world(vantor_bench::QuietScreenSettings());
  auto* canvas = engine::RectTransform::CreateObject(world, "Canvas")->AddComponent<engine::Canvas>();
  engine::SceneObject* object = engine::RectTransform::CreateObject(world, "List", canvas->GetTransform());
  engine::RectTransform::Of(object)->SetSizeDelta({300, 400});
  engine::SceneObject* row = engine::RectTransform::CreateObject(world, "Row", object->GetTransform());
  engine::RectTransform::Of(row)->SetSizeDelta({200, kRowHeight});
  auto* prefab = row->AddComponent<TListItem>();
  row->SetActive(false);
  auto* list = object->AddComponent<TList>();
  list->itemPrefab = engine::Ref<TListItem>(prefab);
  list->Init();
  for (int id = 0; id < kRows; ++id) list->AddData(id, id, kRowHeight);
  list->InitDone();
  world.RunFrame(1.0f / 30.0f);
  std::vector<RowBox> boxes;
  for (const auto& data : list->Datas()) boxes.push_back({data->pos, data->size});
  const float bottom = -list->addMaskSize;
  float offset = 0.0f;
  int visible = 0;
  vantor_bench::PairedTimes times;
  for (auto _ : state) {
    offset = offset - kStep < bottom ? 0.0f : offset - kStep;
    const double anchor = vantor_bench::WallSeconds([&] { visible = VisibleRows(boxes, offset, list->maskSize); });
    const double measured = vantor_bench::WallSeconds([&] { list->ScrollToPos(offset, 0.0f); });
    times.Add(anchor, measured);
    benchmark::DoNotOptimize(visible);
  }
  times.Report(state, "flat", "tlist", kRows);
  int holding = 0;
  for (const auto& data : list->Datas()) holding += data->item ? 1 : 0;
  state.counters["rows_with_items"] = holding;
  state.counters["rows_visible"] = VisibleRows(boxes, list->currentPos, list->maskSize);
}
BENCHMARK(BM_TListScrollPassVsFlatLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

