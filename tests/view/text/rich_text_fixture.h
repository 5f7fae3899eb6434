#pragma once
// The rich-text tests' fixture: the named-sprite fixture (the content loader over the test World's
// folders) plus the picture atlas "emoji_atlas" packed by vantor-pack into bundle "emoji" and listed
// in an installed atlas index: the emoji "d83dde00", the fallback "d83cdf07", "icon_gold" (twice as
// wide as high) and the flag "d83cddefd83cddf5". Texts are laid out in the deterministic test font
// (size 20: a narrow character 10 wide, U+3000 20 wide, ascent 16) or in DejaVu Sans.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../ui/named_sprites_fixture.h"
#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "view/text/rich_text.h"
#include "view/ui/image_extension.h"
#include "view/ui/t_image.h"
#include "view/ui/t_p_atlas_manager.h"

namespace view_text_test {

namespace fs = std::filesystem;

inline const std::string kCode = "\xE2\x89\x99";     // U+2259, the picture code delimiter
inline const std::string kIdeo = "\xE3\x80\x80";     // U+3000, the placeholder
inline const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600
inline std::string Code(const std::string& inner) { return kCode + inner + kCode; }

using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using Vantor::View::RichText;

class RichTextTest : public view_ui_test::NamedSpritesTest {
 protected:
  static constexpr int kFontSize = 20;
  static inline const std::vector<std::string> kPictures = {"d83dde00", "d83cdf07", "icon_gold", "d83cddefd83cddf5"};

  void SetUp() override {
    NamedSpritesTest::SetUp();
    PackPictures();
  }
  ~RichTextTest() override { engine::AssetStore::Instance().Destroy(font_.Get()); }

  void PackPictures() {
    const auto dir = sources_.Path() / "emoji";
    WriteText(dir / "bundle.json", R"({"name": "emoji.u3d"})");
    WritePicture(dir / "emoji_atlas.atlas" / "d83dde00.png", 32, 32, {250, 200, 40});
    WritePicture(dir / "emoji_atlas.atlas" / "d83cdf07.png", 32, 32, {120, 120, 120});
    WritePicture(dir / "emoji_atlas.atlas" / "icon_gold.png", 32, 16, {230, 170, 20});
    WritePicture(dir / "emoji_atlas.atlas" / "d83cddefd83cddf5.png", 48, 32, {230, 30, 40});
    Pack("emoji");
    auto index = std::make_shared<TPAtlasManager>();
    index->spriteNames = kPictures;
    index->atlasNames.assign(kPictures.size(), "emoji_atlas");
    TPAtlasManager::instance2018() = index;
  }

  // A w x h picture of one colour with a white frame, so its edges show in a snapshot.
  static void WritePicture(const fs::path& file, int width, int height, std::array<std::uint8_t, 3> rgb) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        rgba.insert(rgba.end(), {edge ? std::uint8_t(255) : rgb[0], edge ? std::uint8_t(255) : rgb[1],
                                 edge ? std::uint8_t(255) : rgb[2], 255});
      }
    std::string error;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::SavePng(file, width, height, rgba, error)) << error;
  }

  // A text of `size` units whose pivot sits at screen point `at` (whole pixels).
  template <class T = RichText>
  T* MakeRich(const std::string& richText, const Vector2& size, const Vector2& pivot = {0.5f, 0.5f},
              const Vector2& at = {400, 300}) {
    engine::RectTransform* rect = MakeRect(canvas_, "rich", size);
    rect->SetPivot(pivot);
    rect->SetPosition(Vector3{at.x, at.y, 0});
    T* t = rect->GetSceneObject()->AddComponent<T>();
    t->SetFont(font_.Get());
    t->SetFontSize(kFontSize);
    t->SetAlignment(TextAnchor::UpperLeft);
    t->SetRichText(richText);
    return t;
  }

  // Rebuild, then the after-frame placement, then the images' own loads.
  void Show() {
    Frame(2);
    ASSERT_TRUE(RunUntilIdle());
    Frame();
  }

  static engine::RectTransform* RectOf(const ImageExtension* image) {
    return engine::RectTransform::Of(image->GetSceneObject());
  }
  static bool Active(const ImageExtension* image) { return image->GetSceneObject()->ActiveSelf(); }
  static std::string ShownSprite(const ImageExtension* image) {
    const engine::Sprite* s = image->relativeImage ? image->relativeImage->GetSprite() : nullptr;
    if (!s) return "none";
    const std::string& name = s->GetName();  // atlas sprites are named "atlas/sprite"
    return name.substr(name.find_last_of('/') + 1);
  }

  engine::Ref<engine::Font> font_{engine::CreateTestFont()};
};

}  // namespace view_text_test
