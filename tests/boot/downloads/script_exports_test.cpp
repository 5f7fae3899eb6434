// The background downloader as scripts drive it: hosts, an entry, a script completion, Begin.
#include "boot/back_ground_download.h"
#include "boot/boot_exports.h"
#include "script/script_server.h"
#include "world_fixture.h"

namespace downloads_test {
namespace {

class ScriptExportsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Vantor::RegisterBootExports();
    script::StartOptions options;
    options.bindOnWorker = false;
    server_ = std::make_unique<script::ScriptServer>();
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  void BeforeWorldEnds() override {
    Vantor::Update::BackGroundDownload::Dispose();
    Vantor::Update::BackGroundDownload::BreakPointLength = Vantor::Update::BackGroundDownload::kDefaultBreakPointLength;
    server_.reset();
  }
  std::unique_ptr<script::ScriptServer> server_;
};

TEST_F(ScriptExportsTest, AScriptQueuesAnEntryAndHearsItsCompletion) {
  const std::string body = RandomBytes(3000, 41);
  peer_.SetBody("/cdn/s/x.u3d", body);
  server_->DoString(
      "local D = Vantor.Update.BackGroundDownload.instance\n"
      "D.hosts = { '" +
          peer_.Url("/cdn") +
          "' }\n"
          "local entry = Vantor.Update.ABInfo('s/x.u3d', " +
          std::to_string(Crc(body)) +
          ", 3000, 262144)\n"
          "queued = D:AddTask(entry, 0, function(arg) seen = arg.current end,\n"
          "                   function(hasError) finished = true; failed = hasError end)\n"
          "D:Begin()\n"
          "slots = D.loadingCount\n",
      "=exports");
  EXPECT_EQ(server_->GetGlobal("queued").AsNumber(), 3000);
  EXPECT_EQ(server_->GetGlobal("slots").AsNumber(), 3);
  ASSERT_TRUE(FramesUntil([&] { return server_->GetGlobal("finished").GetKind() == engine::Variant::Kind::Bool; }));
  EXPECT_FALSE(server_->GetGlobal("failed").AsBool());
  EXPECT_EQ(server_->GetGlobal("seen").AsNumber(), 3000);
  EXPECT_EQ(ReadFile(Persistent() + "/s/x.u3d"), body);
}

TEST_F(ScriptExportsTest, BlocksFromAHostRefusingHeadAndAnEntryOfUnknownCrc) {
  const std::string big = RandomBytes(5000, 42);
  const std::string unknown = RandomBytes(800, 43);
  peer_.SetBody("/cdn/big.u3d", big);
  peer_.SetBody("/cdn/unknown.u3d", unknown);
  vantor::peer::HttpFault noHead;
  noHead.status = 403;
  noHead.method = "HEAD";
  peer_.SetGlobalFault(noHead);
  server_->DoString(
      "local B = Vantor.Update.BackGroundDownload\n"
      "B.BreakPointLength = 4000\n"
      "local D = B.instance\n"
      "D.hosts = { '" +
          peer_.Url("/cdn") +
          "' }\n"
          "local entries = { Vantor.Update.ABInfo('big.u3d', " +
          std::to_string(Crc(big)) +
          ", 5000, 262144), Vantor.Update.ABInfo('unknown.u3d', 0, 800, 262144) }\n"
          "D:AddTask(entries, 0, nil, function(hasError) finished = true; failed = hasError end)\n"
          "D:Begin()\n",
      "=exports");
  ASSERT_TRUE(FramesUntil([&] { return server_->GetGlobal("finished").GetKind() == engine::Variant::Kind::Bool; }));
  EXPECT_FALSE(server_->GetGlobal("failed").AsBool());
  EXPECT_EQ(ReadFile(Persistent() + "/big.u3d"), big);
  EXPECT_EQ(ReadFile(Persistent() + "/unknown.u3d"), unknown);
  EXPECT_EQ(BlockRangesAsked(peer_, "/cdn/big.u3d"), (std::vector<std::string>{"bytes=0-2500", "bytes=2501-4999"}));
}

}  // namespace
}  // namespace downloads_test
