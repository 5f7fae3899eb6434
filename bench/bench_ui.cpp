// Text layout against FreeType: 10,000 characters laid out by the text generator, and FreeType
// loading the same 10,000 characters one by one with FT_Load_Char at the same size, alternating in
// each iteration. Warm: the font has every glyph already (the steady state of a screen); cold: a
// fresh font, so each distinct glyph is loaded, rendered and packed into the atlas once. Counters
// give both times, their ratio and the layout's heap allocations.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "allocation_counter.h"
#include "engine/content/asset_store.h"
#include "engine/ui/font.h"
#include "engine/ui/text_generator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kCharacters = 10'000;
constexpr int kSize = 16;

// Prose with digits, punctuation, accents and line breaks, cut to 10,000 characters (all in the
// basic plane, so as many UTF-16 units).
std::u32string SampleCharacters() {
  const std::u32string paragraph =
      U"The quick brown fox jumps over the lazy dog, 1234567890 times; \"Zw\u00f6lf Boxk\u00e4mpfer jagen "
      U"Viktor quer \u00fcber den gro\u00dfen Sylter Deich.\" Voix ambigu\u00eb d'un c\u0153ur qui au z\u00e9phyr "
      U"pr\u00e9f\u00e8re les jattes de kiwis!\n";
  std::u32string text;
  while (text.size() < kCharacters) text += paragraph;
  text.resize(kCharacters);
  return text;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// FreeType on its own: the face opened once, every character loaded in turn.
class LoadCharLoop {
 public:
  LoadCharLoop() {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, engine::kDefaultFontPath, 0, &face_);
    FT_Set_Pixel_Sizes(face_, 0, kSize);
  }
  ~LoadCharLoop() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  void LoadAll(const std::u32string& characters) {
    for (char32_t c : characters) benchmark::DoNotOptimize(FT_Load_Char(face_, c, FT_LOAD_DEFAULT));
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

struct Scene {
  Scene() {
    settings.fontSize = kSize;
    settings.generationExtents = {800.0f, 100000.0f};
    settings.pivot = {0.0f, 1.0f};
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  }
  const std::u32string characters = SampleCharacters();
  const std::string text = Utf8(characters);
  engine::TextGenerationSettings settings;
  engine::TextGenerator generator;
  LoadCharLoop freetype;
  double layoutSeconds = 0.0;
  double freetypeSeconds = 0.0;
  std::uint64_t layoutAllocations = 0;

  void LayOut(benchmark::State& state) {
    const std::uint64_t allocations = vantor_bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    if (!generator.Populate(text, settings)) state.SkipWithError("no font");
    benchmark::DoNotOptimize(generator.Vertices().data());
    layoutSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    layoutAllocations += vantor_bench::AllocationCount() - allocations;
  }
  void LoadWithFreeType() {
    const Clock::time_point start = Clock::now();
    freetype.LoadAll(characters);
    freetypeSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["layout_us"] = layoutSeconds / n * 1e6;
    state.counters["FT_Load_Char_us"] = freetypeSeconds / n * 1e6;
    state.counters["ratio"] = layoutSeconds / freetypeSeconds;
    state.counters["layout_allocs"] = static_cast<double>(layoutAllocations) / n;
  }
};

void BM_Layout10kCharactersWarm(benchmark::State& state) {
  Scene scene;
  scene.settings.font = engine::Font::Load(engine::kDefaultFontPath);
  scene.generator.Populate(scene.text, scene.settings);  // every glyph requested, buffers grown
  for (auto _ : state) {
    scene.generator.Invalidate();
    scene.LayOut(state);
    scene.LoadWithFreeType();
  }
  scene.Report(state);
  engine::AssetStore::Instance().DestroyAll();
}
BENCHMARK(BM_Layout10kCharactersWarm)->Unit(benchmark::kMillisecond);

void BM_Layout10kCharactersCold(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    engine::AssetStore::Instance().DestroyAll();
    scene.settings.font = engine::Font::Load(engine::kDefaultFontPath);
    state.ResumeTiming();
    scene.LayOut(state);
    scene.LoadWithFreeType();
  }
  scene.Report(state);
  engine::AssetStore::Instance().DestroyAll();
}
BENCHMARK(BM_Layout10kCharactersCold)->Unit(benchmark::kMillisecond);

}  // namespace
