// The web-image loader (memory and disk cache against the loopback peer) and AdvLoader (icons and
// counted bundle references against bundles on disk).
#include "core_fixture.h"
#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "http_peer.h"
#include "loader/adv_loader.h"
#include "loader/web_image_loader.h"

namespace loader_core_test {
namespace {

using vantor::peer::HttpPeer;

// The bytes must decode as a real picture: the web tests wait for a texture made from them, and
// the disk reload expects its width to be 1.
std::string Png() {
  return Vantor::ToText(Vantor::Cryptograph::CryptographHelper::Base64ToBinary(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVQI12P4z8AAAAMBAQAY3Y2wAAAAAElFTkSuQmCC"));
}

// One peer serves the whole suite and the image loader is a singleton, so requests, faults and
// textures would leak from one test into the next. SetUp clears these three; bodies registered
// with SetBody are not cleared here, so give each test its own paths.
class WebImageTest : public CoreTest {
 protected:
  static void SetUpTestSuite() { peerInstance = std::make_unique<HttpPeer>(); }
  static void TearDownTestSuite() { peerInstance.reset(); }
  void SetUp() override {
    CoreTest::SetUp();
    peer_.ClearRequests();
    peer_.ClearFaults();
    WebImageLoader::instance().ClearMemory();
  }
  static inline std::unique_ptr<HttpPeer> peerInstance;
  // Bound anew for each test's fixture object, which gtest constructs only after SetUpTestSuite
  // has filled peerInstance.
  HttpPeer& peer_ = *peerInstance;
};

TEST_F(WebImageTest, MemoryThenDiskThenNetwork) {
  peer_.SetBody("/img/a.png", Png());
  const std::string url = peer_.Url("/img/a.png");
  std::vector<engine::Texture2D*> got;
  auto keep = [&](engine::Texture2D* t) { got.push_back(t); };
  WebImageLoader::instance().LoadImage(url, keep);
  WebImageLoader::instance().LoadImage(url, keep);  // joins the running load
  ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  // Two callbacks but one request: the second call shared the first one's download.
  EXPECT_EQ(peer_.CountRequests("/img/a.png"), 1);
  EXPECT_TRUE(fs::exists(WebImageLoader::DiskFileOf(url)));

  WebImageLoader::instance().LoadImage(url, keep);  // from memory, at once
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], got[0]);

  WebImageLoader::instance().ClearMemory();  // a restart: the disk file answers
  WebImageLoader::instance().LoadImage(url, keep);
  ASSERT_TRUE(RunUntil([&] { return got.size() == 4; }));
  ASSERT_NE(got[3], nullptr);
  EXPECT_EQ(got[3]->Width(), 1);
  // Still 1 after memory was emptied, so the fourth answer did not come from the peer.
  EXPECT_EQ(peer_.CountRequests("/img/a.png"), 1);
}

TEST_F(WebImageTest, AFailedDownloadCallsNothingAndLeavesNoFile) {
  peer_.SetFault("/img/missing.png", {.status = 404, .method = {}});
  // This download succeeds and only the decoding can fail, which covers the second way to get no
  // texture.
  peer_.SetBody("/img/bad.png", "not a picture");
  int calls = 0;
  for (const char* path : {"/img/missing.png", "/img/bad.png"}) {
    WebImageLoader::instance().LoadImage(peer_.Url(path), [&](engine::Texture2D*) { ++calls; });
  }
  // Zero calls would also hold before either answer had arrived. The wait therefore needs both
  // requests to have reached the peer and the loader to be idle before the checks below mean
  // anything.
  ASSERT_TRUE(RunUntil([&] { return peer_.CountRequests("/img/missing.png") == 1 && peer_.CountRequests("/img/bad.png") == 1 &&
                                    ResourcesLoader::IsIdle(); }));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fs::exists(WebImageLoader::DiskFileOf(peer_.Url("/img/missing.png"))));
  EXPECT_FALSE(fs::exists(WebImageLoader::DiskFileOf(peer_.Url("/img/bad.png"))));
}

TEST_F(WebImageTest, DiskNamesKeepTheKeyRuleAndHashOnlyWhatIsTooLong) {
  const std::string shortUrl = "http://h/???";  // its key ends in "Pz8/"
  const std::string key = WebImageLoader::KeyOf(shortUrl);
  // Without a slash in the key the replacement below would change nothing and the comparison would
  // prove nothing.
  ASSERT_NE(key.find('/'), std::string::npos);
  std::string expected = key;
  // A slash left in the name would act as a path separator; with this key ending in one,
  // filename() would come back empty.
  std::replace(expected.begin(), expected.end(), '/', '_');
  EXPECT_EQ(fs::path(WebImageLoader::DiskFileOf(shortUrl)).filename().string(), expected);

  // The path alone has 5 + 300 + 4 = 309 characters, more than the 255 that common file systems
  // allow for one file name.
  const std::string path = "/img/" + std::string(300, 'l') + ".png";
  peer_.SetBody(path, Png());
  const std::string longUrl = peer_.Url(path);
  const std::string longName = fs::path(WebImageLoader::DiskFileOf(longUrl)).filename().string();
  // The hash is taken over the key, not over the URL, and its length does not grow with either.
  EXPECT_EQ(longName, "h_" + Vantor::Cryptograph::CryptographHelper::Md5String(WebImageLoader::KeyOf(longUrl)));
  engine::Texture2D* got = nullptr;
  WebImageLoader::instance().LoadImage(longUrl, [&](engine::Texture2D* t) { got = t; });
  ASSERT_TRUE(RunUntil([&] { return got != nullptr; }));
  EXPECT_TRUE(fs::exists(WebImageLoader::DiskFileOf(longUrl)));
}

// ---- AdvLoader ----

class AdvLoaderTest : public CoreTest {
 protected:
  // A bundle holding a texture, a sprite cut from it and, optionally, an "_alpha" texture.
  static void IconBundle(const fs::path& file, const std::string& bundleName, const std::string& sprite, bool alpha) {
    engine::BundleWriter w(bundleName);
    const std::string png = Png();
    w.AddAsset(engine::AssetType::Texture, sprite + "_tex", {png.begin(), png.end()});
    engine::ContentValue value;
    // The sprite finds its texture by asset name, so this must stay equal to the name the texture
    // was added under.
    value.Set("texture", engine::ContentAssetRef{sprite + "_tex", engine::AssetType::Texture});
    value.Set("rect", engine::ContentValue::List{0, 0, 1, 1});
    w.AddAsset(engine::AssetType::Sprite, sprite, engine::EncodeContentValue(value));
    if (alpha) w.AddAsset(engine::AssetType::Texture, sprite + "_alpha", {png.begin(), png.end()});
    fs::create_directories(file.parent_path());
    engine::WriteFileAtomically(file, w.Build());
  }
  // Tests pass plain names such as "hero" to the loader, but files and cache entries carry this
  // form, so counts must be looked up with it.
  static std::string Hashed(const std::string& name) { return CUtils::GetRightFileName(name + ".u3d"); }
  // Tells two end states apart: 0 means the bundle is still cached with no references, -1 means it
  // has no cache entry.
  static int CountOf(const std::string& key) {
    CacheData* c = CacheManager::TryGetCache(StringToHash(key));
    return c ? c->count : -1;
  }
};

TEST_F(AdvLoaderTest, AKillDuringTheLoadSkipsTheCallbackAndGivesTheReferenceBack) {
  IconBundle(Unpacked() / Hashed("hero"), Hashed("hero"), "hero", false);
  AdvLoader* loader = AdvLoader::Get();
  int calls = 0, killed = 0;
  loader->Load<engine::Sprite>("hero", "hero.png", [&](engine::Sprite*) { ++calls; });
  EXPECT_TRUE(loader->isLoading);
  // Called while the load is still running, so the kill callback has to wait until a later frame.
  loader->Kill([&] { ++killed; });
  EXPECT_EQ(killed, 0);  // deferred
  ASSERT_TRUE(RunUntil([&] { return killed == 1; }));
  EXPECT_EQ(calls, 0);
  Frame();  // the delayed unload (delay 0) runs after the frame
  EXPECT_EQ(CountOf(Hashed("hero")), -1) << "the count fell to 0 and the bundle was unloaded";
}

TEST_F(AdvLoaderTest, KillingALoaderThatRequestedNothingDoesNothing) {
  AdvLoader* loader = AdvLoader::Get();
  int killed = 0;
  loader->Kill([&] { ++killed; });
  EXPECT_EQ(killed, 0);
  // Kill had no effect on this loader, so the test hands it back itself.
  AdvLoader::Release(loader);
}

TEST_F(AdvLoaderTest, TheCountGoesUpAndDownOnTheRemappedBundle) {
  const std::string base = Hashed("skin");
  IconBundle(Unpacked() / (base + ".sd"), base + ".sd", "skin", false);
  IconBundle(Unpacked() / (base + ".hd"), base + ".hd", "skin", false);
  // Has to follow both writes, so that the index knows the two variants. No bundle exists under
  // the plain base name.
  IndexAndLoad(Unpacked());
  AdvLoader* loader = AdvLoader::Get();
  engine::Sprite* got = nullptr;
  loader->Load<engine::Sprite>("skin", "skin", [&](engine::Sprite* s) { got = s; });
  ASSERT_TRUE(RunUntil([&] { return got != nullptr; }));
  // The test asks which variant serves instead of naming .sd or .hd, so it holds for either
  // choice.
  const std::string served = ManifestManager::RemapVariantName(base);
  ASSERT_NE(served, base);
  EXPECT_EQ(CountOf(served), 1);
  loader->Kill(nullptr);
  // Read before another frame runs: the count drops at once, while the delayed unload has not yet
  // removed the entry, hence 0 and not -1.
  EXPECT_EQ(CountOf(served), 0);
}

TEST_F(AdvLoaderTest, IconsComeFromTheSharedBundleWithOrWithoutAlpha) {
  // "icons" holds "sword" (no alpha texture); a single-icon bundle "shield" lives in persistent storage.
  engine::BundleWriter icons(Hashed("icons"));
  const std::string png = Png();
  // The shared bundle has no "sword_alpha", which is why the first answer carries a null alpha.
  icons.AddAsset(engine::AssetType::Texture, "sheet", {png.begin(), png.end()});
  engine::ContentValue sword;
  sword.Set("texture", engine::ContentAssetRef{"sheet", engine::AssetType::Texture});
  sword.Set("rect", engine::ContentValue::List{0, 0, 1, 1});
  icons.AddAsset(engine::AssetType::Sprite, "sword", engine::EncodeContentValue(sword));
  icons.WriteFile(Unpacked() / Hashed("icons"));
  IconBundle(Persistent() / Hashed("shield"), Hashed("shield"), "shield", true);

  // A null alpha is a valid answer, so the waits test `called` and not the pointers.
  struct Got {
    bool called = false;
    engine::Sprite* sprite = nullptr;
    engine::Texture2D* alpha = nullptr;
  };
  Got first, second, direct;
  AdvLoader::Get()->LoadIcon("sword", [&](engine::Sprite* s, engine::Texture2D* a) { first = {true, s, a}; });
  ASSERT_TRUE(RunUntil([&] { return first.called; }));
  ASSERT_NE(first.sprite, nullptr);
  EXPECT_EQ(first.alpha, nullptr);
  EXPECT_GE(CountOf(Hashed("icons")), 1);  // kept: icons are never given back

  AdvLoader::Get()->LoadIcon("sword", [&](engine::Sprite* s, engine::Texture2D* a) { second = {true, s, a}; });
  EXPECT_TRUE(second.called);  // the shared bundle is cached: at once
  EXPECT_EQ(second.sprite, first.sprite);

  AdvLoader* single = AdvLoader::Get();
  single->LoadIcon("shield", [&](engine::Sprite* s, engine::Texture2D* a) { direct = {true, s, a}; });
  ASSERT_TRUE(RunUntil([&] { return direct.called; }));
  ASSERT_NE(direct.sprite, nullptr);
  ASSERT_NE(direct.alpha, nullptr);
  EXPECT_EQ(direct.alpha->GetName(), "shield_alpha");
  // An icon from its own bundle leaves the loader as Normal, and the Kill below gives its
  // reference back, unlike the shared bundle's.
  EXPECT_EQ(single->type, AdvLoader::AdvLoaderType::Normal);
  single->Kill(nullptr);
  EXPECT_EQ(CountOf(Hashed("shield")), 0);
}

}  // namespace
}  // namespace loader_core_test
