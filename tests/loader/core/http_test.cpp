// HTTP operations against the loopback peer: methods and bodies, every result kind, the status
// rules, headers both ways, the "host" override and the bounded HTTP-DNS fallback.
#include "core_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"
#include "engine/render/texture.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "http_peer.h"
#include "loader/www_form.h"

namespace loader_core_test {
namespace {

using vantor::peer::HttpFault;
using vantor::peer::HttpPeer;

// A 1x1 picture.
std::string Png() {
  Vantor::Bytes b = Vantor::Cryptograph::CryptographHelper::Base64ToBinary(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVQI12P4z8AAAAMBAQAY3Y2wAAAAAElFTkSuQmCC");
  return Vantor::ToText(b);
}

// A mono 16-bit WAV of `samples` samples at 8000 Hz.
std::string Wav(std::uint32_t samples) {
  auto u32 = [](std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  std::string data(samples * 2, '\x01');
  std::string w = "RIFF";
  u32(w, 36 + static_cast<std::uint32_t>(data.size()));
  w += "WAVEfmt ";
  u32(w, 16);
  u16(w, 1);
  u16(w, 1);
  u32(w, 8000);
  u32(w, 16000);
  u16(w, 2);
  u16(w, 16);
  w += "data";
  u32(w, static_cast<std::uint32_t>(data.size()));
  return w + data;
}

class HttpTest : public CoreTest {
 protected:
  struct Result {
    int completes = 0;
    int ends = 0;
    engine::Variant data;
    std::string error;
    std::map<std::string, std::string> responseHeaders;
  };

  CRequest* Req(const std::string& url, const LoadType* type, Result& out, engine::Variant head = {}) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(url);
    req->SetAssetType(type);
    req->head = std::move(head);
    req->OnComplete = [&out](CRequest* r) {
      ++out.completes;
      out.data = r->data;
      out.responseHeaders = r->responseHeaders();
    };
    req->OnEnd = [&out](CRequest* r) {
      ++out.ends;
      out.error = r->error();
    };
    return req;
  }

  bool Wait(const Result& r) {
    return RunUntil([&] { return r.completes + r.ends > 0; });
  }

  template <class T>
  static T* As(const engine::Variant& v) {
    return v.GetKind() == engine::Variant::Kind::Object ? dynamic_cast<T*>(v.AsObject().Get()) : nullptr;
  }

  // One peer for the whole program (its shutdown waits for idle kept-alive connections); each test
  // starts with no records, faults or bodies of another test.
  static void SetUpTestSuite() { peerInstance = std::make_unique<HttpPeer>(); }
  static void TearDownTestSuite() { peerInstance.reset(); }
  void SetUp() override {
    CoreTest::SetUp();
    peer_.ClearFaults();
    peer_.ClearRequests();
  }

  static inline std::unique_ptr<HttpPeer> peerInstance;
  HttpPeer& peer_ = *peerInstance;
};

TEST_F(HttpTest, EachResultKindOfTheWebOperation) {
  peer_.SetBody("/t.txt", "plain text");
  peer_.SetBody("/b.bin", std::string("\x00\x01\x02\xff", 4));
  peer_.SetBody("/p.png", Png());
  peer_.SetBody("/s.wav", Wav(400));
  engine::BundleWriter w("remote.u3d");
  w.AddAsset(engine::AssetType::Text, "inside", {'o', 'k'});
  std::vector<std::uint8_t> bundle = w.Build();
  peer_.SetBody("/remote.u3d", std::string(bundle.begin(), bundle.end()));

  Result text, bytes, texture, audio, bundleResult;
  ResourcesLoader::HttpRequest(Req(peer_.Url("/t.txt"), &CacheManager::Typeof_String, text), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/b.bin"), &CacheManager::Typeof_Bytes, bytes), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/p.png"), &CacheManager::Typeof_Texture2D(), texture), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/s.wav"), &CacheManager::Typeof_AudioClip(), audio), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/remote.u3d"), &CacheManager::Typeof_AssetBundle, bundleResult), false);
  for (Result* r : {&text, &bytes, &texture, &audio, &bundleResult}) ASSERT_TRUE(Wait(*r));

  EXPECT_EQ(text.data.AsString(), "plain text");
  EXPECT_EQ(text.responseHeaders.count("ETag"), 1u);
  EXPECT_EQ(bytes.data.AsString(), std::string("\x00\x01\x02\xff", 4));
  auto* tex = As<engine::Texture2D>(texture.data);
  ASSERT_NE(tex, nullptr) << texture.error;
  EXPECT_EQ(tex->Width(), 1);
  auto* clip = As<engine::AudioClip>(audio.data);
  ASSERT_NE(clip, nullptr) << audio.error;
  EXPECT_EQ(clip->Samples(), 400);
  EXPECT_EQ(clip->Frequency(), 8000);
  auto* b = As<engine::Bundle>(bundleResult.data);
  ASSERT_NE(b, nullptr) << bundleResult.error;
  EXPECT_TRUE(b->Contains("inside"));
  for (const auto& r : peer_.Requests()) EXPECT_EQ(r.method, "GET") << r.path;
}

TEST_F(HttpTest, TheHeadChoosesMethodAndBody) {
  peer_.SetPostReply("/form", 200, "posted");
  peer_.SetPostReply("/put", 200, "put");
  peer_.SetPostReply("/www", 200, "www");
  peer_.SetBody("/get", "got");

  auto urlencoded = std::make_shared<WWWForm>();
  urlencoded->AddField("a", "1");
  urlencoded->AddField("b", "x y");
  auto multipart = std::make_shared<WWWForm>();
  multipart->AddField("first", "1");
  multipart->AddBinaryData("file", Vantor::AsBytes("FILE"), "f.txt");
  multipart->AddField("last", "2");

  Result form, parts, put, wwwString, get;
  CRequest* withHeaders = Req(peer_.Url("/put"), nullptr, put, engine::Variant("body text"));
  withHeaders->headers() = {{"X-One", "1"}, {"X-Two", "2"}};
  ResourcesLoader::HttpRequest(Req(peer_.Url("/form"), nullptr, form, MakeFormHead(urlencoded)), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/form"), nullptr, parts, MakeFormHead(multipart)), false);
  ResourcesLoader::HttpRequest(withHeaders, false);
  ResourcesLoader::WWWRequest(Req(peer_.Url("/www"), nullptr, wwwString, engine::Variant("body text")), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/get"), nullptr, get, engine::Variant(42)), false);
  for (Result* r : {&form, &parts, &put, &wwwString, &get}) ASSERT_TRUE(Wait(*r));
  EXPECT_EQ(form.data.AsString(), "posted");
  EXPECT_EQ(get.data.AsString(), "got");

  auto forms = peer_.RequestsTo("/form");
  ASSERT_EQ(forms.size(), 2u);
  for (const auto& r : forms) EXPECT_EQ(r.method, "POST");
  const auto& encoded = forms[0].fields.size() == 2 ? forms[0] : forms[1];
  const auto& multi = forms[0].fields.size() == 3 ? forms[0] : forms[1];
  ASSERT_EQ(encoded.fields.size(), 2u);
  EXPECT_EQ(encoded.fields[1].value, "x y");
  ASSERT_EQ(multi.fields.size(), 3u);
  EXPECT_EQ(multi.fields[0].name, "first");
  EXPECT_EQ(multi.fields[1].name, "file");
  EXPECT_EQ(multi.fields[1].filename, "f.txt");
  EXPECT_EQ(multi.fields[1].value, "FILE");
  EXPECT_EQ(multi.fields[2].name, "last");

  auto puts = peer_.RequestsTo("/put");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");  // a string head: PUT by the web operation
  EXPECT_EQ(puts[0].body, "body text");
  EXPECT_EQ(puts[0].Header("X-One"), "1");
  EXPECT_EQ(puts[0].Header("X-Two"), "2");
  auto www = peer_.RequestsTo("/www");
  ASSERT_EQ(www.size(), 1u);
  EXPECT_EQ(www[0].method, "POST");  // ... and POST by the download operation
  EXPECT_EQ(peer_.RequestsTo("/get")[0].method, "GET");
}

TEST_F(HttpTest, StatusRules) {
  peer_.SetFault("/missing", {.status = 404, .method = {}});
  peer_.SetFault("/broken", {.status = 500, .method = {}});
  peer_.SetBody("/cut", std::string(100000, 'x'));
  peer_.SetFault("/cut", {.cutAfter = 1000, .method = {}});
  peer_.SetBody("/slow", std::string(3000, 's'));
  peer_.SetFault("/slow", {.chunkDelay = std::chrono::milliseconds(5), .chunkBytes = 1000, .method = {}});
  LogCapture log;
  Result missing, broken, cut, slow, wwwMissing;
  ResourcesLoader::HttpRequest(Req(peer_.Url("/missing"), nullptr, missing), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/broken"), nullptr, broken), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/cut"), nullptr, cut), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/slow"), nullptr, slow), false);
  ResourcesLoader::WWWRequest(Req(peer_.Url("/missing"), nullptr, wwwMissing), false);
  for (Result* r : {&missing, &broken, &cut, &slow, &wwwMissing}) ASSERT_TRUE(Wait(*r));
  EXPECT_EQ(missing.ends, 1);
  EXPECT_EQ(missing.error, "response error code = 404,url=" + peer_.Url("/missing"));
  EXPECT_EQ(broken.error, "response error code = 500,url=" + peer_.Url("/broken"));
  EXPECT_EQ(cut.ends, 1);
  EXPECT_TRUE(cut.error.starts_with("url:" + peer_.Url("/cut") + ",erro:")) << cut.error;
  EXPECT_EQ(slow.completes, 1);
  EXPECT_EQ(slow.data.AsString().size(), 3000u);
  EXPECT_EQ(wwwMissing.ends, 1);
  EXPECT_TRUE(wwwMissing.error.starts_with("404")) << wwwMissing.error;
  EXPECT_TRUE(log.Contains("url:" + peer_.Url("/missing") + ",erro:404"));
}

TEST_F(HttpTest, AFailedBaseStepsToTheNextAndTheHookSeesTheBytes) {
  peer_.SetFault("/a/file.txt", {.status = 404, .method = {}});
  peer_.SetBody("/b/file.txt", "from b");
  auto group = std::make_shared<UriGroup>();
  std::string hooked;
  group->Add(peer_.Url("/a"));
  group->Add(peer_.Url("/b"), [&](CRequest*, Vantor::ByteView bytes) { hooked = Vantor::ToText(bytes); }, nullptr);
  Result out;
  CRequest* req = Req("file.txt", nullptr, out);
  req->SetUris(group);
  ResourcesLoader::HttpRequest(req, false);
  ASSERT_TRUE(Wait(out));
  EXPECT_EQ(out.data.AsString(), "from b");
  EXPECT_EQ(hooked, "from b");
  EXPECT_EQ(peer_.CountRequests("/a/file.txt"), 1);
}

TEST_F(HttpTest, AWaiterSeesTheFinalOutcome) {
  peer_.SetBody("/x", "waited");
  auto op = ResourcesLoader::HttpRequestCoroutine(peer_.Url("/x"), {}, &CacheManager::Typeof_String);
  ASSERT_TRUE(RunUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(op->GetAsset().AsString(), "waited");
  EXPECT_TRUE(op->error.empty());
}

// ---- HTTP-DNS ----

class DnsTest : public HttpTest {
 protected:
  // A name that never resolves; HTTP-DNS maps it to the peer.
  std::string Unresolvable(const std::string& path) {
    return "http://vantor-test.invalid:" + std::to_string(peer_.Port()) + path;
  }
  void InstallResolver() {
    HttpDns::SetGetHttpDsnIp([this](const std::string& host, HttpDns::Answer answer) {
      ++lookups_;
      answer(host, "127.0.0.1");
    });
  }
  int lookups_ = 0;
};

TEST_F(DnsTest, ANameThatDoesNotResolveIsSentToTheHttpDnsAddressWithItsHost) {
  peer_.SetBody("/d", "via dns");
  InstallResolver();
  Result out;
  ResourcesLoader::HttpRequest(Req(Unresolvable("/d"), nullptr, out), false);
  ASSERT_TRUE(Wait(out));
  EXPECT_EQ(out.completes, 1) << out.error;
  EXPECT_EQ(out.data.AsString(), "via dns");
  EXPECT_EQ(lookups_, 1);
  auto records = peer_.RequestsTo("/d");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Header("host"), "vantor-test.invalid");
}

TEST_F(DnsTest, TheResendKeepsTheMethodAndBody) {
  peer_.SetPostReply("/post", 200, "ok");
  InstallResolver();
  auto form = std::make_shared<WWWForm>();
  form->AddField("k", "v");
  form->AddBinaryData("file", Vantor::AsBytes("DATA"), "d.bin");
  Result viaForm, viaWww;
  ResourcesLoader::HttpRequest(Req(Unresolvable("/post"), nullptr, viaForm, MakeFormHead(form)), false);
  ResourcesLoader::WWWRequest(Req(Unresolvable("/post"), nullptr, viaWww, engine::Variant("raw=1")), false);
  ASSERT_TRUE(Wait(viaForm));
  ASSERT_TRUE(Wait(viaWww));
  EXPECT_EQ(viaForm.completes, 1) << viaForm.error;
  EXPECT_EQ(viaWww.completes, 1) << viaWww.error;
  auto records = peer_.RequestsTo("/post");
  ASSERT_EQ(records.size(), 2u);
  for (const auto& r : records) {
    EXPECT_EQ(r.method, "POST");  // a string head resent by the download operation stays a POST
    EXPECT_EQ(r.Header("host"), "vantor-test.invalid");
  }
  const auto& multipart = records[0].fields.size() == 2 ? records[0] : records[1];
  ASSERT_EQ(multipart.fields.size(), 2u);
  EXPECT_EQ(multipart.fields[1].value, "DATA");
}

TEST_F(DnsTest, WithoutAnAddressTheResendsAreBoundedAndTheNextBaseServes) {
  peer_.SetBody("/n/file", "next base");
  LogCapture log;
  Result lonely, stepped;
  ResourcesLoader::HttpRequest(Req(Unresolvable("/n/file"), nullptr, lonely), false);
  auto group = std::make_shared<UriGroup>();
  group->Add(Unresolvable("/n"));
  group->Add(peer_.Url("/n"));
  CRequest* req = Req("file", nullptr, stepped);
  req->SetUris(group);
  ResourcesLoader::HttpRequest(req, false);
  ASSERT_TRUE(Wait(lonely));
  ASSERT_TRUE(Wait(stepped));
  EXPECT_EQ(lonely.ends, 1);
  EXPECT_NE(lonely.error.find("resolve"), std::string::npos) << lonely.error;
  EXPECT_EQ(stepped.completes, 1) << stepped.error;
  EXPECT_EQ(stepped.data.AsString(), "next base");
  EXPECT_TRUE(log.Contains("http dns vantor-test.invalid"));
}

TEST_F(DnsTest, HttpsAndOtherErrorsGetNoFallback) {
  InstallResolver();
  peer_.SetFault("/e", {.status = 500, .method = {}});
  Result https, failing;
  ResourcesLoader::HttpRequest(Req("https://vantor-test.invalid/x", nullptr, https), false);
  ResourcesLoader::HttpRequest(Req(peer_.Url("/e"), nullptr, failing), false);
  ASSERT_TRUE(Wait(https));
  ASSERT_TRUE(Wait(failing));
  EXPECT_EQ(https.ends, 1);
  EXPECT_EQ(failing.ends, 1);
  EXPECT_EQ(lookups_, 0);
  EXPECT_EQ(peer_.CountRequests("/e"), 1);
}

}  // namespace
}  // namespace loader_core_test
