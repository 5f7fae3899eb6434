// The text component's mesh chain: a TText of 10,000 characters (the test font) with outline at High
// detail and shadow, each iteration running the chain on the plain glyph mesh, paired with a plain loop
// that copies and offsets the same number of output vertices into a reserved buffer. Target: at most
// 1.5x the loop, and no heap allocation per rebuild once the buffers have grown (two rebuilds). The
// plain generator's mesh of the same text is reported beside it (plain_mesh_ms).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_world.h"
#include "allocation_counter.h"
#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "paired_allocations.h"
#include "paired_ratio.h"
#include "view/text/t_text.h"
#include "view/ui/detail_level.h"
#include "view/view_exports.h"

namespace {

constexpr int kCharacters = 10000;

void BM_TextChain10000OutlineHighShadowVsCopyLoop(benchmark::State& state) {
  Vantor::View::RegisterViewExports();
  Vantor::View::SetDetailLevelSource([] { return 2; });
  engine::World world(vantor_bench::QuietScreenSettings());
  engine::Font* font = engine::CreateTestFont();
  auto* canvas = engine::RectTransform::CreateObject(world, "Canvas")->AddComponent<engine::Canvas>();
  engine::SceneObject* object = engine::RectTransform::CreateObject(world, "text", canvas->GetTransform());
  engine::RectTransform::Of(object)->SetSizeDelta({1000, 2000});
  auto* text = object->AddComponent<Vantor::View::TText>();
  text->SetFont(font);
  text->SetFontSize(10);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  std::string content;
  for (int i = 0; i < kCharacters; ++i) content += (i % 100 == 99) ? '\n' : static_cast<char>('a' + i % 26);
  text->SetText(content);
  text->isOutLine = text->isShadow = true;

  engine::UIMeshBuilder glyphs, vh;
  text->TextOnPopulateMesh(glyphs);
  std::vector<engine::UIVertex> source;
  glyphs.GetUIVertexStream(source);
  const std::size_t output = source.size() * 9 * 2;
  std::vector<engine::UIVertex> copied;
  copied.reserve(output);

  auto chain = [&] {
    vh = glyphs;  // untimed below: only the chain is measured
    text->OnAdvPopulateMesh(vh);
  };
  auto loop = [&] {
    copied.clear();
    for (std::size_t k = 0; k < output; ++k) {
      engine::UIVertex v = source[k % source.size()];
      v.position.x += 1.0f;
      v.position.y -= 1.0f;
      copied.push_back(v);
    }
    benchmark::DoNotOptimize(copied.data());
  };
  // Two rebuilds before counting: the effects swap buffers between the builder and the pooled list, and
  // both have their final size after the second.
  chain();
  chain();
  loop();
  std::vector<double> plain;
  // Between the sides: the plain generator's reading, then the chain's input.
  vantor_bench::RunPairsCountingAllocations(
      state, {.anchor = "copy_loop", .measured = "text_chain", .itemsPerIteration = static_cast<double>(output)},
      loop, [&] { text->OnAdvPopulateMesh(vh); },
      [&] {
        plain.push_back(vantor_bench::WallSeconds([&] {
          text->CachedTextGenerator().Invalidate();
          text->TextOnPopulateMesh(glyphs);
        }));
        vh = glyphs;
      });
  state.counters["plain_mesh_ms"] = vantor_bench::Median(plain) * 1000.0;
  state.counters["output_vertices"] = static_cast<double>(vh.IndexCount());
  Vantor::View::SetDetailLevelSource(nullptr);
  engine::AssetStore::Instance().Destroy(font);
}
BENCHMARK(BM_TextChain10000OutlineHighShadowVsCopyLoop)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
