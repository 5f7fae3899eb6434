// ImageExtension against packed bundles and the loopback peer: the source each name picks (web,
// atlas by the index with the "_atlas" rule, icon with or without alpha, a missing icon), sizing
// requests queued while loading and applied in their fixed order, names set while inactive, stale
// and stopped answers; and the scripts' use of its members.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "named_sprites_fixture.h"
#include "loader/web_image_loader.h"
#include "view/ui/image_extension.h"
#include "view/ui/t_image.h"

namespace view_ui_test {
namespace {

using engine::LogLevel;
using Vantor::View::TImage;

class ImageExtensionTest : public NamedSpritesTest {
 protected:
  // An object with a TImage and its ImageExtension, under the canvas.
  // Its fields set before it wakes, as a template's are.
  ImageExtension* MakeExtension(const std::string& name = "pic") {
    RectTransform* rect = MakeRect(canvas_, name, Vector2{100, 100});
    SceneObject* object = rect->GetSceneObject();
    object->SetActive(false);
    auto* image = object->AddComponent<TImage>();
    auto* ext = object->AddComponent<ImageExtension>();
    ext->relativeImage = engine::Ref<TImage>(image);
    object->SetActive(true);
    return ext;
  }
  static TImage* Image(const ImageExtension* ext) { return ext->relativeImage.Get(); }
  static std::string SpriteName(const ImageExtension* ext) {
    const engine::Sprite* s = Image(ext)->GetSprite();
    return s ? s->GetName() : std::string("none");
  }
  static std::string AlphaName(const ImageExtension* ext) {
    const engine::Texture2D* t = Image(ext)->GetAlphaTex();
    return t ? t->GetName() : std::string("none");
  }
  bool Settle(const ImageExtension* ext) {
    return RunUntil([&] { return !ext->isLoading() && Vantor::Loader::ResourcesLoader::IsIdle(); });
  }
};

TEST_F(ImageExtensionTest, EachNamePicksItsSource) {
  InstallIndex();
  struct Case {
    std::string name;
    std::string sprite;  // the shown sprite's name
    std::string alpha;   // the image's alpha texture
    bool enabled;
  };
  const std::string web = peer_.Url("/img/web.png");
  const Case cases[] = {
      // "A_Atlas" in the index, lowered, and loaded from bundle "a" under its full name.
      {"star", "a_atlas/star", "a_atlas_alpha", true},
      // An atlas name without the suffix names the bundle too.
      {"moon", "b/moon", "b_alpha", true},
      {"hero", "hero", "hero_alpha", true},
      {"plain", "plain", "none", true},
      // A missing icon: no sprite, still enabled.
      {"ghost", "none", "none", true},
      {web, web, "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageExtension* ext = MakeExtension();
    Frame();
    EXPECT_FALSE(Image(ext)->IsEnabled()) << "no sprite yet: hidden when created";
    ext->SetSpriteName(c.name);
    ASSERT_TRUE(Settle(ext));
    if (c.name == web) {
      ASSERT_TRUE(RunUntil([&] { return Image(ext)->GetSprite() != nullptr; }));
    }
    EXPECT_EQ(SpriteName(ext), c.sprite);
    EXPECT_EQ(AlphaName(ext), c.alpha);
    EXPECT_EQ(Image(ext)->IsEnabled(), c.enabled);
  }
  EXPECT_EQ(log_.Count(LogLevel::Error, "Failed to set spriteName -- ghost"), 1);
  // The web picture is the whole texture with its pivot at the corner.
  ImageExtension* ext = MakeExtension("webpic");
  Frame();
  ext->SetSpriteName(web);
  ASSERT_TRUE(RunUntil([&] { return Image(ext)->GetSprite() != nullptr; }));
  EXPECT_EQ(Image(ext)->GetSprite()->GetRect(), engine::Rect(0, 0, 8, 4));
  EXPECT_EQ(Image(ext)->GetSprite()->Pivot(), Vector2(0, 0));
}

TEST_F(ImageExtensionTest, WebNamesNeverAskTheIndexAndWithoutAnIndexEveryNameIsAnIcon) {
  ImageExtension* ext = MakeExtension();
  Frame();
  ext->SetSpriteName("star");  // the index is not installed: an icon, which the icons bundle lacks
  ASSERT_TRUE(Settle(ext));
  EXPECT_EQ(SpriteName(ext), "none");
  EXPECT_EQ(log_.Count(LogLevel::Error, "Failed to set spriteName -- star"), 1);

  InstallIndex();
  peer_.SetBody("/x.png", Png(2, 2));
  // The index maps this address to an atlas; a web name goes to the web all the same.
  const std::string url = peer_.Url("/x.png");
  ASSERT_EQ(TPAtlasManager::GetAtlasName(url), "a_atlas");
  ext->SetSpriteName(url);
  ASSERT_TRUE(RunUntil([&] { return Image(ext)->GetSprite() != nullptr; }));
  EXPECT_EQ(peer_.CountRequests("/x.png"), 1);
  EXPECT_EQ(TPAtlasManager::GetAtlasName("Star"), "") << "names match exactly";
  EXPECT_EQ(TPAtlasManager::GetAtlasName("star"), "a_atlas") << "the first occurrence wins";
}

TEST_F(ImageExtensionTest, RatioSizesFitTheSpriteOrTakeTheSizeWithoutOne) {
  struct Case {
    float sw, sh;  // sprite size; 0: no sprite
    Vector2 expected;
  };
  const Case cases[] = {{200, 200, {50, 50}}, {100, 20, {100, 20}}, {0, 0, {100, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw);
    ImageExtension* ext = MakeExtension();
    if (c.sw > 0) Image(ext)->SetSprite(MakeSprite("s", MakeTexture("t", 200, 200), engine::Rect(0, 0, c.sw, c.sh)));
    Frame();
    SetGlobal("ext", static_cast<engine::Component*>(ext));
    Run("ext:SetRatioSize(100, 50)");
    EXPECT_EQ(Image(ext)->GetRectTransform()->GetSizeDelta(), c.expected);
  }
}

TEST_F(ImageExtensionTest, SizingWhileLoadingWaitsAndAppliesPivotBeforeRatioAndTheLastSize) {
  InstallIndex();
  ImageExtension* ext = MakeExtension();
  Frame();
  ext->SetSpriteName("star");
  ASSERT_TRUE(ext->isLoading());
  // Ratio first, then pivot: the pivot still comes first, and the second ratio size wins.
  ext->SetRatioSize(10, 10);
  ext->SetRatioSize(80, 80);
  ext->SetPivot();
  EXPECT_TRUE(ext->isSetRatioSize && ext->isSetPivot);
  EXPECT_EQ(Image(ext)->GetRectTransform()->GetSizeDelta(), Vector2(100, 100)) << "nothing yet";
  ASSERT_TRUE(Settle(ext));
  EXPECT_EQ(Image(ext)->GetRectTransform()->GetSizeDelta(), Vector2(80, 40));
  EXPECT_EQ(Image(ext)->GetRectTransform()->GetPivot(), Vector2(0.25f, 0));
  EXPECT_FALSE(ext->isSetRatioSize || ext->isSetPivot);

  // Native size waits for an inactive object and is applied after its load.
  ext->GetSceneObject()->SetActive(false);
  ext->SetNativeSizeWithOutPivot();
  EXPECT_TRUE(ext->isSetNativeSizeWithOutPivot);
  ext->SetSpriteName("hero");
  EXPECT_TRUE(ext->waitingLoad);
  EXPECT_EQ(SpriteName(ext), "a_atlas/star") << "nothing loads while inactive";
  ext->GetSceneObject()->SetActive(true);
  ASSERT_TRUE(Settle(ext));
  EXPECT_EQ(SpriteName(ext), "hero");
  EXPECT_EQ(Image(ext)->GetRectTransform()->GetSizeDelta(), Vector2(30, 60));
}

TEST_F(ImageExtensionTest, SameNameLoadsOnceAndANewNameOrAnEmptyOneStopsTheLoad) {
  InstallIndex();
  ImageExtension* ext = MakeExtension();
  Frame();
  ext->SetSpriteName("star");
  Vantor::Loader::AdvLoader* first = ext->advLoader;
  ext->SetSpriteName("star");
  EXPECT_EQ(ext->advLoader, first) << "the same name: no second load";
  ext->SetSpriteName("moon");  // stops the star's load: its answer never shows
  ASSERT_TRUE(Settle(ext));
  EXPECT_EQ(SpriteName(ext), "b/moon");

  ext->SetSpriteName("hero");
  ext->SetSpriteName("");
  EXPECT_FALSE(Image(ext)->IsEnabled());
  EXPECT_EQ(ext->advLoader, nullptr);
  ASSERT_TRUE(RunUntilIdle());
  Frame(3);
  EXPECT_EQ(SpriteName(ext), "none");
  EXPECT_FALSE(Image(ext)->IsEnabled());
}

TEST_F(ImageExtensionTest, ALateWebAnswerNeverReplacesANewerSprite) {
  peer_.SetBody("/img/slow.png", Png(4, 4));
  vantor::peer::HttpFault stall;
  stall.stallAfter = 0;
  peer_.SetFault("/img/slow.png", stall);
  vantor::peer::HttpFault missing;
  missing.status = 404;
  peer_.SetFault("/img/gone.png", missing);
  ImageExtension* ext = MakeExtension();
  Frame();
  ext->SetSpriteName(peer_.Url("/img/gone.png"));
  ASSERT_TRUE(RunUntil([&] { return peer_.CountRequests("/img/gone.png") == 1 && Vantor::Loader::ResourcesLoader::IsIdle(); }));
  EXPECT_EQ(SpriteName(ext), "none") << "a failed download shows nothing";

  ext->SetSpriteName(peer_.Url("/img/slow.png"));
  ASSERT_TRUE(peer_.WaitForStalled(1, std::chrono::seconds(10)));
  ext->SetSpriteName("hero");
  // The stalled download keeps the loader busy: wait for the icon alone.
  ASSERT_TRUE(RunUntil([&] { return !ext->isLoading(); }));
  EXPECT_EQ(SpriteName(ext), "hero");
  peer_.ReleaseStalls();
  // The answer has come in once the loader's completion hook wrote its disk file.
  const std::string slowFile = Vantor::Loader::WebImageLoader::DiskFileOf(peer_.Url("/img/slow.png"));
  ASSERT_TRUE(RunUntil([&] { return fs::exists(slowFile) && Vantor::Loader::ResourcesLoader::IsIdle(); }));
  Frame(3);
  EXPECT_EQ(SpriteName(ext), "hero");
}

TEST_F(ImageExtensionTest, ScriptsSetNamesTheImageAndSizes) {
  InstallIndex();
  ImageExtension* ext = MakeExtension();
  Frame();
  SetGlobal("ext", static_cast<engine::Component*>(ext));
  Run(R"lua(
assert(ext.relativeImage ~= nil)
ext.spriteName = "hero"
ext:SetNativeSize()
ext:SetRatioSizeNPivot(15, 15)
)lua");
  ASSERT_TRUE(Settle(ext));
  EXPECT_EQ(Eval("ext.spriteName"), "hero");
  EXPECT_EQ(Image(ext)->GetRectTransform()->GetSizeDelta(), Vector2(7.5f, 15));
  Run(R"lua(
ext:SetNativeSizeWithOutPivot()
ext:SetPivot()
ext:SetRatioSize(60, 60)
assert(TPAtlasManager.GetAtlasName("moon") == "b")
assert(TPAtlasManager.GetAtlasName("nothing") == nil)
ext.relativeImage = nil
ext.spriteName = "plain"
)lua");
  EXPECT_EQ(log_.Count(LogLevel::Error, "ImageExtension pic: no relativeImage for plain"), 1);
}

}  // namespace
}  // namespace view_ui_test
