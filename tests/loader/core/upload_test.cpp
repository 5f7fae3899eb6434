// The log upload against the loopback peer: files, their order and names, the form fields in order
// and the signature.
#include <fstream>
#include <regex>

#include "core_fixture.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/diagnostics/tlogger.h"
#include "http_peer.h"
#include "loader/tlogger_upload.h"

namespace loader_core_test {
namespace {

using vantor::peer::HttpPeer;

// Sends log files through TLoggerUpload to a local HTTP peer and checks what arrived. The previous
// run's log comes from a file on disk and the current lines come from TLogger, which must be
// initialised after the base fixture. Each becomes one signed POST, whose fields the peer records
// for comparison.
class UploadTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    TLogger::Init();
  }
  HttpPeer peer_;
};

TEST_F(UploadTest, BothFilesAreSentInOrderAsSignedForms) {
  peer_.SetPostReply("/log", 200, "thanks");
  fs::create_directories(Persistent());
  { std::ofstream(Persistent() / "old_log.dat", std::ios::binary) << "old run"; }
  TLogger::AddUpLogInfo("line one");
  int completions = 0;
  const auto sent = TLoggerUpload::UploadLog("app7", "secret", peer_.Url("/log"), [&](CRequest*) { ++completions; });
  ASSERT_EQ(sent.size(), 2u);
  const std::regex name(R"(android_TestPhone_\d{4}-\d\d-\d\d \d\d-\d\d-\d\d_(old_log|abinfo)\.txt)");
  EXPECT_TRUE(std::regex_match(sent[0], name)) << sent[0];
  EXPECT_TRUE(sent[0].ends_with("_old_log.txt"));
  EXPECT_TRUE(sent[1].ends_with("_abinfo.txt"));
  // The suffixes are 12 and 11 characters long; cutting them off leaves the device and time
  // prefix, which both names must share.
  EXPECT_EQ(sent[0].substr(0, sent[0].size() - 12), sent[1].substr(0, sent[1].size() - 11));  // one prefix

  ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
  auto records = peer_.RequestsTo("/log");
  ASSERT_EQ(records.size(), 2u);
  std::string timestamp;
  // Arrival order is not assumed: each record is matched to its file by name.
  for (const auto& r : records) {
    EXPECT_EQ(r.method, "POST");
    ASSERT_EQ(r.fields.size(), 4u);
    EXPECT_EQ(r.fields[0].name, "appid");
    EXPECT_EQ(r.fields[0].value, "app7");
    EXPECT_EQ(r.fields[1].name, "timestamp");
    EXPECT_EQ(r.fields[2].name, "sig");
    EXPECT_EQ(r.fields[3].name, "file");
    const std::string& bytes = r.fields[3].value;
    // The signature is the MD5 of key, app id, timestamp and byte count joined as text. For "old
    // run" the count is 7, for "line one\n" it is 9.
    EXPECT_EQ(r.fields[2].value, Vantor::Cryptograph::CryptographHelper::Md5String(
                                     "secret" + std::string("app7") + r.fields[1].value + std::to_string(bytes.size())));
    if (timestamp.empty()) timestamp = r.fields[1].value;
    EXPECT_EQ(r.fields[1].value, timestamp);  // shared
    if (r.fields[3].filename == sent[0]) {
      EXPECT_EQ(bytes, "old run");
    } else {
      EXPECT_EQ(r.fields[3].filename, sent[1]);
      EXPECT_EQ(bytes, "line one\n");
    }
  }
  EXPECT_EQ(TLogger::CreateSign("a", "k", 100, 5), Vantor::Cryptograph::CryptographHelper::Md5String("ka1005"));
}

TEST_F(UploadTest, NoFilesNoRequests) {
  // With neither an old log nor new lines there is nothing to send, so the null callback is
  // accepted and the loader stays idle.
  const auto sent = TLoggerUpload::UploadLog("a", "k", peer_.Url("/log"), nullptr);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(ResourcesLoader::IsIdle());
  EXPECT_EQ(peer_.Requests().size(), 0u);
}

}  // namespace
}  // namespace loader_core_test
