// URI groups (base order, stepping, hooks, the suffix rule) and the HTTP-DNS fallback (which errors
// qualify, host-only replacement, cache ageing, the bound on resends, answers from another thread).
#include <thread>

#include "loader/c_request.h"
#include "loader/http_dns.h"
#include "loader_fixture.h"

namespace loader_test {
namespace {

using namespace Vantor::Loader;

using UriGroupTest = LoaderTest;

TEST_F(UriGroupTest, DefaultGroupIsPersistentThenUnpackedContent) {
  auto group = UriGroup::uriList();
  ASSERT_EQ(group->count(), 2);
  EXPECT_EQ(group->GetUri(0), Persistent());
  EXPECT_EQ(group->GetUri(1), Unpacked());
  EXPECT_EQ(group->GetUri(2), "");
  EXPECT_EQ((*group)[-1], "");
  EXPECT_EQ(UriGroup::uriList(), group);  // made once
}

TEST_F(UriGroupTest, SteppingMovesToTheNextBaseAndDropsTheOverride) {
  auto group = std::make_shared<UriGroup>();
  group->Add("http://a.invalid/c");
  group->Add("http://b.invalid/c");
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("x.u3d");
  req->SetUris(group);
  EXPECT_EQ(req->url(), "http://a.invalid/c/x.u3d");
  req->SetOverride("http://1.2.3.4/c/x.u3d", "a.invalid");
  EXPECT_EQ(req->url(), "http://1.2.3.4/c/x.u3d");
  EXPECT_TRUE(UriGroup::CheckAndSetNextUriGroup(req));
  EXPECT_EQ(req->index, 1);
  EXPECT_EQ(req->url(), "http://b.invalid/c/x.u3d");
  EXPECT_EQ(req->overrideUrl(), "");
  EXPECT_EQ(req->overrideHost(), "");
  EXPECT_FALSE(UriGroup::CheckAndSetNextUriGroup(req));  // the last base: unchanged
  EXPECT_EQ(req->index, 1);
  CRequest::Release(req);

  CRequest* none = CRequest::Get();
  none->SetRelativeUrl("http://c.invalid/x");
  EXPECT_FALSE(UriGroup::CheckAndSetNextUriGroup(none));  // no group at all
  EXPECT_TRUE(UriGroup::CheckRequestCurrentIndexCrc(none));
  CRequest::Release(none);
}

TEST_F(UriGroupTest, HooksRunForTheCurrentBaseOnly) {
  auto group = std::make_shared<UriGroup>();
  std::vector<int> seen;
  group->Add("base0", [&](CRequest*, Vantor::ByteView b) { seen.push_back(static_cast<int>(b.size())); },
             [](CRequest*) { return false; });
  group->Add("base1");
  group->AddonCrcChecks(7, [](CRequest*) { return false; });  // beyond the bases: never reached
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("x.u3d");
  req->SetUris(group);
  EXPECT_FALSE(group->CheckUriCrc(req));
  std::uint8_t bytes[3] = {1, 2, 3};
  UriGroup::CheckWWWComplete(req, bytes);
  req->index = 1;
  EXPECT_TRUE(group->CheckUriCrc(req));
  UriGroup::CheckWWWComplete(req, bytes);
  EXPECT_EQ(seen, std::vector<int>{3});
  EXPECT_EQ(group->OnOverrideUrl(req), "base1/x.u3d");
  EXPECT_EQ(UriGroup::OverrideRequestUrlByCrc(req), req->url());  // the suffix setting is off
  group->Clear();
  EXPECT_EQ(group->count(), 0);
  CRequest::Release(req);
}

TEST_F(UriGroupTest, ScriptsAddBasesWithTheirOwnHooks) {
  TestScript script;
  script.Run(R"lua(
    local U = Vantor.Loader.UriGroup
    local g = U()
    seen = {}
    local first = g:Add("http://a.invalid/c", function(req, bytes) seen.bytes = bytes end,
                        function(req) seen.checked = req.relativeUrl; return false end)
    local second = g:Add("http://b.invalid/c", nil, function(req) return true end,
                         function(req) return "http://override.invalid/" .. req.relativeUrl end)
    local plain = g:Add("http://c.invalid/c", false, false, false)
    assert(first == 0 and second == 1 and plain == 2 and g.count == 3)
    local req = Vantor.Loader.CRequest()
    req.relativeUrl = "x.u3d"
    req.uris = g
    assert(g:CheckUriCrc(req) == false and seen.checked == "x.u3d")
    U.CheckWWWComplete(req, "ab\0c")
    assert(seen.bytes == "ab\0c")
    assert(U.CheckAndSetNextUriGroup(req) and req.index == 1)
    assert(g:CheckUriCrc(req) == true)
    U.CheckWWWComplete(req, "none here")
    assert(seen.bytes == "ab\0c")
    GROUP, REQ = g, req
  )lua");
  UriGroup* group = script.Instance<UriGroup>("GROUP");
  CRequest* req = script.Instance<CRequest>("REQ");
  ASSERT_TRUE(group && req);
  EXPECT_EQ(group->OnOverrideUrl(req), "http://override.invalid/x.u3d");
  req->index = 0;
  EXPECT_EQ(group->OnOverrideUrl(req), req->url());  // no override registered at base 0
}

TEST_F(UriGroupTest, ResolveFallbackOnlyForNameResolutionFailuresOfPlainHttp) {
  struct Case {
    const char* url;
    const char* error;
    bool fallback;
  };
  const std::vector<Case> cases = {
      {"http://cdn.invalid/a.u3d", "Cannot RESOLVE destination HOST", true},
      {"http://cdn.invalid/a.u3d", "NameResolutionFailure", true},
      {"http://cdn.invalid/a.u3d", "Request timeout", false},
      {"http://cdn.invalid/a.u3d", "could not resolve", false},
      {"https://cdn.invalid/a.u3d", "Cannot resolve destination host", false},
  };
  for (const Case& c : cases) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(c.url);
    req->SetError(c.error);
    EXPECT_EQ(UriGroup::CheckResolveHost(req), c.fallback) << c.url << " / " << c.error;
    CRequest::Release(req);
  }
}

TEST_F(UriGroupTest, FallbackUsesTheAddressOnceTheResolverHasAnswered) {
  std::vector<std::string> asked;
  HttpDns::SetGetHttpDsnIp([&](const std::string& host, HttpDns::Answer answer) {
    asked.push_back(host);
    answer(host, "10.0.0.7");  // answers at once, during the call
  });
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("http://cdn.invalid:8080/cdn.invalid/a.u3d?h=cdn.invalid");
  req->SetError("Cannot resolve destination host");
  EXPECT_TRUE(UriGroup::CheckResolveHost(req));  // first time: no address yet, sent again unchanged
  EXPECT_EQ(req->overrideUrl(), "");
  EXPECT_TRUE(UriGroup::CheckResolveHost(req));
  // Only the host part is replaced; the same text in the path and query stays.
  EXPECT_EQ(req->url(), "http://10.0.0.7:8080/cdn.invalid/a.u3d?h=cdn.invalid");
  EXPECT_EQ(req->overrideHost(), "cdn.invalid");
  EXPECT_EQ(asked, std::vector<std::string>{"cdn.invalid"});
  // The resends are bounded: after three on this base the request steps on or ends.
  EXPECT_TRUE(UriGroup::CheckResolveHost(req));
  EXPECT_FALSE(UriGroup::CheckResolveHost(req));
  CRequest::Release(req);
}

TEST_F(UriGroupTest, DnsCacheAgesOutAndRetriesSilentLookups) {
  HttpDns::Clock::time_point now{};
  HttpDns::SetClock([&] { return now; });
  int lookups = 0;
  HttpDns::SetGetHttpDsnIp([&](const std::string&, HttpDns::Answer) { ++lookups; });  // never answers
  EXPECT_EQ(HttpDns::GetIp("h"), "");
  now += std::chrono::seconds(2);
  EXPECT_EQ(HttpDns::GetIp("h"), "");  // lookup still in progress
  EXPECT_EQ(lookups, 1);
  now += std::chrono::seconds(1);
  EXPECT_EQ(HttpDns::GetIp("h"), "");  // 3 s without an answer: asked again
  EXPECT_EQ(lookups, 2);

  HttpDns::AddDns("h", "1.1.1.1");
  now += std::chrono::seconds(399);
  EXPECT_EQ(HttpDns::GetIp("h"), "1.1.1.1");
  now += std::chrono::seconds(1);  // 400 s since the lookup began
  EXPECT_EQ(HttpDns::GetIp("h"), "");
  EXPECT_EQ(lookups, 3);
}

TEST_F(UriGroupTest, ResolverMayAnswerFromAnotherThread) {
  std::thread worker;
  HttpDns::SetGetHttpDsnIp([&](const std::string& host, HttpDns::Answer answer) {
    worker = std::thread([host, answer] { answer(host, "192.0.2.1"); });
  });
  EXPECT_EQ(HttpDns::GetIp("late.invalid"), "");
  worker.join();
  EXPECT_EQ(HttpDns::GetUrl("http://late.invalid/x"), "http://192.0.2.1/x");
}

}  // namespace
}  // namespace loader_test
