// Copying a live 200-object UI tree (World::Instantiate) against building the same tree from its object
// template, paired. The tree: a root with a title, 3 panels of 5 rows of 12 items; every object has an
// Image with a stored colour, every third item a Button as well. Target: at most 1.5x the template.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_world.h"
#include "engine/content/asset_store.h"
#include "engine/content/object_template.h"
#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "paired_ratio.h"

namespace {

using engine::ResolvedComponent;
using engine::ResolvedNode;
using engine::Variant;

// Describes the tree as ResolvedNode data, wraps it in a template owned by the asset store, and
// instantiates that once for the live source. Each iteration then times one template instantiation
// and one copy of the source back to back, and records the two times as a pair.
constexpr int kPanels = 3, kRows = 5, kItems = 12;
// Root and title make 2; a row is 1 + 12 = 13 and a panel 1 + 5 * 13 = 66, so 2 + 3 * 66 = 200.
// The assert checks this formula, not Tree(), so change both together.
constexpr int kObjects = 1 + 1 + kPanels * (1 + kRows * (1 + kItems));
static_assert(kObjects == 200);

// The shade sets both the red channel and the x position: 0.4 gives red 0.4 and x = 4.
ResolvedNode Node(std::string name, float shade, bool button) {
  ResolvedNode node;
  node.name = std::move(name);
  node.rotation = engine::Quaternion::identity;
  node.scale = engine::Vector3(1, 1, 1);
  node.position = engine::Vector3(shade * 10, 0, 0);
  Variant::Map color{{"r", Variant(double(shade))}, {"g", Variant(0.5)}, {"b", Variant(1.0)}, {"a", Variant(1.0)}};
  node.components.push_back(
      {"Image", true, Variant(Variant::Map{{"color", Variant(std::move(color))}, {"raycastTarget", Variant(button)}})});
  if (button) node.components.push_back({"Button", true, Variant(Variant::Map{})});
  return node;
}

ResolvedNode Tree() {
  ResolvedNode root = Node("screen", 0.0f, false);
  root.children.push_back(Node("title", 0.1f, false));
  for (int p = 0; p < kPanels; ++p) {
    ResolvedNode panel = Node("panel" + std::to_string(p), 0.2f, false);
    for (int r = 0; r < kRows; ++r) {
      ResolvedNode row = Node("row" + std::to_string(r), 0.3f, false);
      // Items 0, 3, 6 and 9 get a Button: 4 per row, 60 in the tree.
      for (int i = 0; i < kItems; ++i) row.children.push_back(Node("item" + std::to_string(i), 0.4f, i % 3 == 0));
      panel.children.push_back(std::move(row));
    }
    root.children.push_back(std::move(panel));
  }
  return root;
}

void BM_Copy200ObjectTreeVsTemplate(benchmark::State& state) {
  engine::RegisterEngineTypes();
  engine::World world(vantor_bench::QuietSettings());
  auto* tpl = engine::AssetStore::Instance().Adopt(std::make_unique<engine::ObjectTemplate>("screen", Tree()));
  engine::SceneObject* source = tpl->Instantiate();
  vantor_bench::PairedTimes times;
  for (auto _ : state) {
    engine::SceneObject* fromTemplate = nullptr;
    engine::SceneObject* copy = nullptr;
    const double anchor = vantor_bench::WallSeconds([&] { fromTemplate = tpl->Instantiate(); });
    const double measured = vantor_bench::WallSeconds([&] { copy = world.Instantiate(source); });
    benchmark::DoNotOptimize(copy);
    // Both results go before the next iteration, outside the timed lambdas; otherwise the world
    // would grow by 400 objects each time.
    world.DestroyImmediate(fromTemplate);
    world.DestroyImmediate(copy);
    times.Add(anchor, measured);
  }
  times.Report(state, "template", "copy", kObjects);
}
BENCHMARK(BM_Copy200ObjectTreeVsTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
