// The loopback HTTP peer itself, seen through libcurl: ranges, validators, folder serving, form
// fields in their order, and the records.
#include "http_peer.h"

#include <curl/curl.h>

#include "download_fixture.h"

namespace downloads_test {
namespace {

using vantor::peer::HttpFault;
using vantor::peer::HttpPeer;

struct Answer {
  long status = 0;
  std::string headers;
  std::string body;
  bool HasHeader(const std::string& line) const { return headers.find(line + "\r\n") != std::string::npos; }
};

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One request; postFields or mime (not both) make it a POST.
Answer Fetch(const std::string& url, const std::vector<std::string>& headerLines = {}, const char* postFields = nullptr,
             curl_mime* (*mime)(CURL*) = nullptr) {
  Answer answer;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  for (const auto& line : headerLines) headers = curl_slist_append(headers, line.c_str());
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer.headers);
  if (postFields) curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postFields);
  curl_mime* form = mime ? mime(easy) : nullptr;
  if (form) curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
  curl_easy_perform(easy);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_mime_free(form);
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  return answer;
}

TEST(HttpPeerTest, RangesAndValidators) {
  HttpPeer peer;
  const std::string body = "0123456789";
  peer.SetBody("/r", body);
  const std::string tag = vantor::peer::DefaultETag(body);
  struct Case {
    std::vector<std::string> headers;
    long status;
    std::string body;
    std::string contentRange;  // empty: none expected
  };
  const std::vector<Case> cases = {
      {{}, 200, body, ""},
      {{"Range: bytes=2-4"}, 206, "234", "Content-Range: bytes 2-4/10"},
      {{"Range: bytes=7-"}, 206, "789", "Content-Range: bytes 7-9/10"},
      {{"Range: bytes=-2"}, 206, "89", "Content-Range: bytes 8-9/10"},
      {{"Range: bytes=8-50"}, 206, "89", "Content-Range: bytes 8-9/10"},
      {{"Range: bytes=10-"}, 416, "", "Content-Range: bytes */10"},
      {{"Range: bytes=0-1,4-5"}, 200, body, ""},
      {{"Range: bytes=2-4", "If-Range: " + tag}, 206, "234", "Content-Range: bytes 2-4/10"},
      {{"Range: bytes=2-4", "If-Range: \"other\""}, 200, body, ""},
      {{"Range: bytes=2-4", "If-Range: Wed, 01 Jan 2025 00:00:00 GMT"}, 206, "234", "Content-Range: bytes 2-4/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headers.empty() ? "plain" : c.headers.front() + (c.headers.size() > 1 ? " " + c.headers[1] : ""));
    const Answer a = Fetch(peer.Url("/r"), c.headers);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.body, c.body);
    EXPECT_TRUE(a.HasHeader("ETag: " + tag)) << a.headers;
    EXPECT_TRUE(a.HasHeader("Accept-Ranges: bytes")) << a.headers;
    if (!c.contentRange.empty()) {
      EXPECT_TRUE(a.HasHeader(c.contentRange)) << a.headers;
    }
  }
  EXPECT_EQ(Fetch(peer.Url("/missing")).status, 404);
}

TEST(HttpPeerTest, FaultsApplyPerPathGloballyAndForAsManyRequestsAsAsked) {
  HttpPeer peer;
  peer.SetBody("/a", "aaaa");
  peer.SetBody("/b", "bbbb");
  HttpFault twice;
  twice.status = 500;
  twice.times = 2;
  peer.SetFault("/a", twice);
  HttpFault everywhere;
  everywhere.status = 404;
  everywhere.method = "POST";
  peer.SetGlobalFault(everywhere);
  EXPECT_EQ(Fetch(peer.Url("/a")).status, 500);
  EXPECT_EQ(Fetch(peer.Url("/a")).status, 500);
  EXPECT_EQ(Fetch(peer.Url("/a")).status, 200);
  EXPECT_EQ(Fetch(peer.Url("/b")).status, 200);
  EXPECT_EQ(Fetch(peer.Url("/b"), {}, "x=1").status, 404);

  HttpFault chunked;
  chunked.noLength = true;
  chunked.ignoreRange = true;
  peer.SetFault("/b", chunked);
  const Answer a = Fetch(peer.Url("/b"), {"Range: bytes=1-2"});
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, "bbbb");
  EXPECT_TRUE(a.HasHeader("Transfer-Encoding: chunked")) << a.headers;
  EXPECT_FALSE(a.HasHeader("Accept-Ranges: bytes")) << a.headers;

  HttpFault cut;
  cut.cutAfter = 2;
  peer.SetFault("/a", cut);
  EXPECT_EQ(Fetch(peer.Url("/a")).body, "aa");
  ASSERT_TRUE(peer.WaitForIdle(5s));
  const auto records = peer.RequestsTo("/a");
  EXPECT_EQ(records.back().bodyBytesSent, 2u);
}

TEST(HttpPeerTest, FolderFilesAreServedAndNamesMayNotLeaveTheFolder) {
  const vantor_test::TempFolder temp("vantor_http_peer_");
  const fs::path& folder = temp.Path();
  WriteFile(folder / "site" / "x.txt", "hello");
  WriteFile(folder / "secret.txt", "no");
  HttpPeer peer;
  peer.ServeFolder(folder / "site");
  const Answer a = Fetch(peer.Url("/x.txt"), {"Range: bytes=1-"});
  EXPECT_EQ(a.status, 206);
  EXPECT_EQ(a.body, "ello");
  EXPECT_NE(a.headers.find("\r\nLast-Modified: "), std::string::npos) << a.headers;
  EXPECT_NE(a.headers.find("\r\nETag: \""), std::string::npos) << a.headers;
  EXPECT_EQ(Fetch(peer.Url("/%2e%2e/secret.txt")).status, 404);
  EXPECT_EQ(Fetch(peer.Url("/../secret.txt")).status, 404);
}

TEST(HttpPeerTest, FormFieldsAreRecordedInTheirOrder) {
  HttpPeer peer;
  peer.SetPostReply("/form", 201, "made");
  const Answer urlencoded = Fetch(peer.Url("/form?k=v"), {}, "z=1&a=two+words&m=%41%42");
  EXPECT_EQ(urlencoded.status, 201);
  EXPECT_EQ(urlencoded.body, "made");
  Fetch(peer.Url("/form"), {}, nullptr, [](CURL* easy) {
    curl_mime* mime = curl_mime_init(easy);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, "second");
    curl_mime_data(part, "2", CURL_ZERO_TERMINATED);
    part = curl_mime_addpart(mime);
    curl_mime_name(part, "first");
    curl_mime_data(part, "1", CURL_ZERO_TERMINATED);
    curl_mime_filename(part, "one.txt");
    return mime;
  });
  ASSERT_TRUE(peer.WaitForRequests("/form", 2, 5s));
  const auto records = peer.RequestsTo("/form");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].query, "k=v");
  EXPECT_EQ(records[0].body, "z=1&a=two+words&m=%41%42");
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& f : records[0].fields) fields.emplace_back(f.name, f.value);
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "two words"}, {"m", "AB"}}));
  ASSERT_EQ(records[1].fields.size(), 2u);
  EXPECT_EQ(records[1].fields[0].name, "second");
  EXPECT_EQ(records[1].fields[0].value, "2");
  EXPECT_EQ(records[1].fields[1].name, "first");
  EXPECT_EQ(records[1].fields[1].filename, "one.txt");
  EXPECT_EQ(records[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

}  // namespace
}  // namespace downloads_test
