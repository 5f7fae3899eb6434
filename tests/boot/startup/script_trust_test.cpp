// The script trust over the merged bundle index: which persistent scripts may run, and what the script
// loader then reads.
#include "boot/manifest_script_trust.h"
#include "foundation/crypto/crc32.h"
#include "host/plua.h"
#include "loader/file_manifest.h"
#include "loader/manifest_manager.h"
#include "startup_fixture.h"
#include "test_support/log_capture.h"

namespace startup_test {
namespace {

using Vantor::Loader::ManifestManager;
using Vantor::Update::ABInfo;
using Vantor::Update::FileManifest;

// Tests the decision at two levels: first IsTrusted is asked directly about pairs of file name and
// CRC, then PLua::Loader is called in a started session with a script copy on disk. Both tests
// steer the outcome by assigning the static ManifestManager::fileManifest, an in-memory index
// built by Index. Crc computes the checksum of a script's text, both for the entry that lists it
// and for the question asked.
std::uint32_t Crc(const std::string& text) { return Vantor::Update::Crc32::Compute(Vantor::AsBytes(text)); }

std::shared_ptr<FileManifest> Index(std::int32_t appNumVersion, std::vector<std::shared_ptr<ABInfo>> entries) {
  auto index = std::make_shared<FileManifest>();
  index->appNumVersion = appNumVersion;
  index->SetAllAbInfo(std::move(entries));
  return index;
}

TEST(ManifestScriptTrust, OnlyAListedNonZeroMatchingCrcIsTrusted) {
  const std::string code = "return 1";
  const std::string listed = Md5("listed") + ".u3d";
  const std::string zero = Md5("zero") + ".u3d";
  const std::string updateOnly = Md5("update_only") + ".u3d";
  ManifestManager::fileManifest = Index(5, {std::make_shared<ABInfo>(listed, Crc(code), 8, 0),
                                            std::make_shared<ABInfo>(zero, 0, 8, 0)});
  // An older update is loaded but not merged: what only it lists is not in force.
  ManifestManager::updateFileManifest = Index(4, {std::make_shared<ABInfo>(updateOnly, Crc(code), 8, 0)});
  struct Case {
    const char* name;
    std::string file;
    std::uint32_t crc;
    bool trusted;
  };
  const Case cases[] = {
      {"listed, CRC matches", listed, Crc(code), true},
      {"listed, other bytes", listed, Crc("return 2"), false},
      {"listed with CRC 0, bytes of CRC 0 cannot exist but 0 is refused anyway", zero, 0, false},
      {"not listed", Md5("other") + ".u3d", Crc(code), false},
      {"only in an update that was not merged", updateOnly, Crc(code), false},
  };
  // One object serves the rows and the null check below, so it has to consult the static index on
  // each call rather than keep the one present when it was built.
  const ManifestScriptTrust trust;
  for (const Case& c : cases) EXPECT_EQ(trust.IsTrusted(c.file, c.crc), c.trusted) << c.name;
  ManifestManager::fileManifest = nullptr;
  EXPECT_FALSE(trust.IsTrusted(listed, Crc(code))) << "no index: nothing is trusted";
  // The update index set above is still in place, and a plain TEST has no fixture teardown to
  // clear it for the next case.
  ManifestManager::Reset();
}

// Through the script loader as start-up wires it: a listed persistent copy runs, anything else falls back
// to the built-in copy with a warning.
TEST_F(StartupTest, TheLoaderRunsAPersistentScriptOnlyWhenTheIndexVouchesForIt) {
  WriteIndex();
  WriteScript("main", "os.exit(0)");
  WriteScript("sample", "return 'built in'");
  Start();
  // The built-in copy lies in luac under the bare hash; the persistent copy and its index entry
  // share this name with the suffix.
  const std::string file = Md5("sample") + ".u3d";
  const std::string downloaded = "return 'downloaded'";
  // The fixture creates only the package's folders, and ofstream would not create this one.
  fs::create_directories(PersistentPlatform());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // loader reads them.
  std::ofstream(PersistentPlatform() / file, std::ios::binary) << downloaded;
  struct Case {
    const char* name;
    std::uint32_t listedCrc;  // 0: not listed
    const char* expected;
    bool warned;
  };
  const Case cases[] = {
      {"listed with its CRC", Crc(downloaded), "return 'downloaded'", false},
      {"listed with another CRC", Crc("return 'other'"), "return 'built in'", true},
      {"not listed", 0, "return 'built in'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<ABInfo>> entries;
    if (c.listedCrc != 0) entries.push_back(std::make_shared<ABInfo>(file, c.listedCrc, 20, 0));
    ManifestManager::fileManifest = Index(1, std::move(entries));
    // A new capture for each row keeps an earlier row's warning out of this row's count.
    vantor_test::LogCapture log;
    const std::vector<std::uint8_t> bytes = Vantor::PLua::Loader("sample");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, file) > 0, c.warned);
  }
}

}  // namespace
}  // namespace startup_test
