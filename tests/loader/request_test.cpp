// CRequest: derived keys and hashes, URLs over URI groups, refused names, and the generation guard of
// pooled requests.
#include "engine/core/type_registry.h"
#include "loader/c_request.h"
#include "loader/content_name.h"
#include "loader/load_type.h"
#include "foundation/scripting/string_hash.h"
#include "loader_fixture.h"

namespace loader_test {
namespace {

using Vantor::Loader::CRequest;
using Vantor::Loader::LoadType;
using Vantor::Loader::RequestHandle;
using Vantor::Utils::StringToHash;
using Vantor::Loader::UriGroup;

using RequestTest = LoaderTest;

TEST_F(RequestTest, KeyHashAndAssetNameAreDerivedFromTheRelativeUrl) {
  CRequest* req = CRequest::Get();
  std::string platform = Vantor::Utils::CUtils::platformFloder();
  // The address carries everything the key must lose: the host, the platform folder and the query.
  // What remains is ui/main.u3d, the same key that a plain relative name would give.
  req->SetRelativeUrl("http://cdn.invalid/" + platform + "/ui/main.u3d?v=3");
  EXPECT_EQ(req->key(), "ui/main.u3d");
  EXPECT_EQ(req->keyHashCode(), StringToHash("ui/main.u3d"));
  // Without an explicit asset name, the file name without folder and extension is used, so
  // main.u3d asks for "main".
  EXPECT_EQ(req->assetName(), "main");
  EXPECT_EQ(req->udAssetKey(), "ui/main.u3d+main");
  EXPECT_EQ(req->assetType()->name, "Object");
  // Pinned: the hash keys caches across the whole client.
  EXPECT_EQ(StringToHash(""), static_cast<std::int32_t>(0xCBF9F98Bu));
  EXPECT_EQ(StringToHash("a"), static_cast<std::int32_t>(0x09744445u));
  CRequest::Release(req);
}

TEST_F(RequestTest, SettingRelativeUrlAgainKeepsAnAssetKeyAlreadyComputed) {
  CRequest* req = CRequest::Create("a.u3d", "icon", nullptr, {}, {}, {}, true);
  // This read matters: the asset key is worked out on first use and then kept. Without it, the
  // later check would see a key made from the variant's name.
  EXPECT_EQ(req->udAssetKey(), "a.u3d+icon");
  std::int32_t first = req->keyHashCode();
  req->SetRelativeUrl("a.u3d.hd");  // as the variant mapping does
  EXPECT_EQ(req->key(), "a.u3d.hd");
  EXPECT_NE(req->keyHashCode(), first);
  // The bundle key and its hash follow the new name, but the asset key still carries the name that
  // was first asked for.
  EXPECT_EQ(req->udAssetKey(), "a.u3d+icon");
  req->SetUdAssetKey(std::string_view("ignored"));  // recomputes, does not store
  EXPECT_EQ(req->udAssetKey(), "a.u3d.hd+icon");
  CRequest::Release(req);
  // A key that was the whole name does not outlive the name, across a reuse either.
  CRequest* again = CRequest::Get();
  // The rest depends on getting the same object back. With a different one, the checks could not
  // show a leftover from the earlier use.
  ASSERT_EQ(again, req);
  again->SetRelativeUrl("http://cdn.invalid/" + Vantor::Utils::CUtils::platformFloder() + "/ui/x.u3d");
  EXPECT_EQ(again->key(), "ui/x.u3d");
  again->SetKey(std::string_view("any"));  // made again from the name
  EXPECT_EQ(again->key(), "ui/x.u3d");
  CRequest::Release(again);
}

TEST_F(RequestTest, UrlOfARelativeNameUsesTheDefaultGroup) {
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("ui/a.u3d");
  EXPECT_TRUE(req->needUriGroup());
  EXPECT_EQ(req->url(), Persistent() + "/ui/a.u3d");
  EXPECT_EQ(req->uris(), UriGroup::uriList());
  // The index picks the base folder within the group: 0 is the persistent folder and 1 the
  // unpacked content.
  req->index = 1;
  // SetUrl with an empty text builds the URL again from the base that index now points to.
  req->SetUrl(std::string_view{});
  EXPECT_EQ(req->url(), Unpacked() + "/ui/a.u3d");
  // An index one past the last base gives an empty URL instead of reading beyond the list. That is
  // the state of a request that has run out of bases.
  req->index = UriGroup::uriList()->count();
  req->SetUrl(std::string_view{});
  EXPECT_EQ(req->url(), "");
  CRequest::Release(req);
}

TEST_F(RequestTest, FullUrlsAndRealFolderPathsNeedNoGroup) {
  // Web addresses, a file address and a path inside the real persistent folder already say where
  // the content is, so they are used as they stand and get no base group.
  for (std::string url : {std::string("http://cdn.invalid/a.u3d"), std::string("https://x/y"),
                          Persistent() + "/a.u3d", std::string("file:///a")}) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(url);
    EXPECT_FALSE(req->needUriGroup()) << url;
    EXPECT_EQ(req->url(), url);
    EXPECT_EQ(req->uris(), nullptr);
    CRequest::Release(req);
  }
  EXPECT_FALSE(CRequest::CheckNeedUriGroup(""));
}

TEST_F(RequestTest, HostileNamesGetNoUrl) {
  // These try to leave the base folder by a parent step at the start, by more parent steps than
  // folders, by a rooted path and by a drive letter. Each gives an empty URL, not an exception.
  for (const char* name : {"../outside.u3d", "ui/../../x.u3d", "/etc/passwd", "C:\\x.u3d"}) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(name);
    EXPECT_EQ(req->url(), "") << name;
    CRequest::Release(req);
  }
  CRequest* ok = CRequest::Get();
  ok->SetRelativeUrl("ui/a..b.u3d?x=../y");  // dots inside a name or a query are fine
  EXPECT_NE(ok->url(), "");
  CRequest::Release(ok);
}

TEST(ContentNameTest, RefusesRootedNamesAndDotDotPartsOnly) {
  // A parent step counts when it is a whole part between slashes or backslashes, so "..a/b" and
  // "a/.../b" pass. The query is cut off first: "a/..?v=1" is refused for what stands before the
  // question mark, while "a/b?../c" passes. One letter and a colon is a drive, but "ab:c" is not.
  const std::pair<const char*, bool> cases[] = {
      {"", true},           {"ui/main.u3d", true},     {"..", false},           {"../x", false},
      {"a/..", false},      {"a/../b", false},         {"a\\..\\b", false},     {"a/..\\", false},
      {"a/..?v=1", false},  {"a/b?../c", true},        {"a/b?x/../c", true},    {"..a/b", true},
      {"a../b", true},      {"a/.../b", true},         {"./a", true},           {"/x", false},
      {"\\x", false},       {"C:x.u3d", false},        {"ab:c", true},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(Vantor::Loader::IsContentNameSafe(name), safe) << name;
}

TEST_F(RequestTest, ReleaseResetsTheRequestAndStalesItsHandles) {
  CRequest* req = CRequest::Create("a.u3d", "x", &Vantor::Loader::CacheManager::Typeof_String, [](CRequest*) {}, {},
                                   engine::Variant("body"), false);
  req->priority = 5;
  req->dependencies = {1, 2};
  // The handle remembers which use of the pooled object it was made for, not just the address.
  RequestHandle handle(req);
  EXPECT_TRUE(Vantor::Loader::SetRequestData(handle, engine::Variant("first")));
  req->ReleaseToPool();
  // The object can still be read after the release because the pool keeps it for reuse.
  EXPECT_TRUE(req->isDisposed());
  EXPECT_FALSE(req->pool());
  EXPECT_EQ(req->relativeUrl(), "");
  EXPECT_EQ(req->priority, 0);
  EXPECT_TRUE(req->dependencies.empty());
  // The resting value of async is true, so a reset that simply cleared the flags would be wrong
  // here.
  EXPECT_TRUE(req->async);
  EXPECT_FALSE(req->OnComplete);

  CRequest* again = CRequest::Get();  // the same object, handed out again
  // Same address, new use: a plain pointer kept from before could not tell the difference. The
  // handle can, and the checks below rely on it.
  EXPECT_EQ(again, req);
  EXPECT_FALSE(handle);
  // A result that arrives late is refused, so it cannot end up in the data of whoever holds the
  // object now.
  EXPECT_FALSE(Vantor::Loader::SetRequestData(handle, engine::Variant("late")));
  EXPECT_TRUE(again->data.IsNil());
  CRequest::Release(again);

  // What only some uses write (HTTP headers both ways, an override, an error, a URL and its base
  // group) is gone when the request comes back for another use, and the URL follows the new name.
  again = CRequest::Get();
  again->SetRelativeUrl("ui/a.u3d");
  again->headers()["X-One"] = "1";
  again->responseHeaders()["ETag"] = "e";
  again->SetError("failed");
  // Asking for the URL and the base group here makes sure both have been worked out, so the
  // release has something to clear.
  EXPECT_FALSE(again->url().empty());
  EXPECT_NE(again->uris(), nullptr);
  again->SetOverride("http://1.2.3.4/a.u3d", "example.com");
  // The override wins over the URL built from the name, which was already worked out above.
  EXPECT_EQ(again->url(), "http://1.2.3.4/a.u3d");
  CRequest::Release(again);
  CRequest* third = CRequest::Get();
  ASSERT_EQ(third, req);
  // The const reference picks the read-only accessors, so the checks cannot write to what they
  // inspect.
  const CRequest& reading = *third;
  EXPECT_TRUE(reading.headers().empty());
  EXPECT_TRUE(reading.responseHeaders().empty());
  EXPECT_EQ(reading.error(), "");
  EXPECT_EQ(reading.overrideUrl(), "");
  EXPECT_EQ(reading.overrideHost(), "");
  EXPECT_EQ(reading.uris(), nullptr);
  third->SetRelativeUrl("ui/b.u3d");
  // A URL or override left from the earlier use would still end in a.u3d.
  EXPECT_TRUE(third->url().ends_with("ui/b.u3d")) << third->url();
  CRequest::Release(third);

  // This request lives on the stack. If the pool took it in, it would later hand out an object
  // that no longer exists.
  CRequest own;  // not pooled: ReleaseToPool leaves it alone
  own.SetRelativeUrl("b.u3d");
  own.ReleaseToPool();
  EXPECT_EQ(own.relativeUrl(), "b.u3d");
}

}  // namespace
}  // namespace loader_test

namespace loader_test {
namespace {

// A request's type names the kind it wants as scripts see it: the engine asset class's name.
TEST(LoadTypeTest, EveryAssetKindIsNamedByItsClass) {
  using engine::AssetType;
  // These names are visible to scripts, so changing one breaks scripts that ask by it. Any, the
  // kind for requests that do not say what they want, is called Object.
  const std::vector<std::pair<AssetType, std::string_view>> cases = {
      {AssetType::Any, "Object"},           {AssetType::Text, "TextAsset"},
      {AssetType::Bytes, "BytesAsset"},     {AssetType::Texture, "Texture2D"},
      {AssetType::Sprite, "Sprite"},        {AssetType::Atlas, "SpriteAtlas"},
      {AssetType::Material, "Material"},    {AssetType::Shader, "Shader"},
      {AssetType::AudioClip, "AudioClip"},  {AssetType::DataAsset, "DataAsset"},
      {AssetType::ObjectTemplate, "ObjectTemplate"}, {AssetType::Scene, "SceneAsset"},
      {AssetType::Font, "Font"},            {AssetType::AnimationClip, "AnimationClip"},
  };
  for (const auto& [type, name] : cases) {
    const LoadType& t = LoadType::ForAsset(type);
    EXPECT_EQ(t.name, name);
    EXPECT_EQ(t.assetType, type) << name;
    EXPECT_EQ(t.kind, LoadType::Kind::Asset) << name;
  }
  // A value outside the enum falls back to the entry for Any. Comparing addresses shows that it is
  // the shared entry itself, not a copy.
  EXPECT_EQ(&LoadType::ForAsset(static_cast<AssetType>(200)), &LoadType::ForAsset(AssetType::Any));
}

// What scripts see goes through the one registration: members by name over Variants.
TEST_F(RequestTest, RegisteredMembersReachTheRequest) {
  // The class is found because the fixture's SetUp has registered the loader's exports.
  const engine::ClassInfo* cls = engine::TypeRegistry::Global().Find("Vantor.Loader.CRequest");
  ASSERT_NE(cls, nullptr);
  CRequest* req = CRequest::Get();
  // Writing the property goes through the same setter as C++ code, so the key and its hash are
  // derived from the name here too.
  engine::SetMember(*cls, req, "relativeUrl", engine::Variant("ui/a.u3d"));
  engine::SetMember(*cls, req, "priority", engine::Variant(7));
  EXPECT_EQ(engine::GetMember(*cls, req, "key").AsString(), "ui/a.u3d");
  EXPECT_EQ(engine::GetMember(*cls, req, "keyHashCode").AsInteger(), StringToHash("ui/a.u3d"));
  EXPECT_EQ(req->priority, 7);
  EXPECT_THROW(engine::SetMember(*cls, req, "key", engine::Variant("x")), engine::BindingError);  // read-only
  const engine::ClassInfo* cache = engine::TypeRegistry::Global().Find("Vantor.Loader.CacheManager");
  ASSERT_NE(cache, nullptr);
  EXPECT_NE(cache->FindProperty("Typeof_Texture2D"), nullptr);
  for (const char* name : {"Vantor.Loader.UriGroup", "Vantor.Loader.LoadingEventArg", "Vantor.Update.FileManifest",
                           "Vantor.Loader.ManifestManager", "Vantor.VantorSetting", "Vantor.Loader.ReferenceCount"}) {
    // Naming the class in the message shows at once which registration is absent.
    EXPECT_NE(engine::TypeRegistry::Global().Find(name), nullptr) << name;
  }
  CRequest::Release(req);
}

}  // namespace
}  // namespace loader_test
