// The script loader: module names to hashed files, the persistent copy under the trust rule, the
// built-in copy, and the failure for a module that is nowhere.

#include <string>

#include "host_fixture.h"

namespace scripthost_test {
namespace {

using LoaderTest = HostFixture;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(LoaderTest, DotsAndSlashesNameTheSameFile) {
  WriteBuiltIn("ui+main", "return 'ui main'");
  EXPECT_EQ(Text(Vantor::PLua::Loader("ui.main")), "return 'ui main'");
  EXPECT_EQ(Text(Vantor::PLua::Loader("ui/main")), "return 'ui main'");
  EXPECT_EQ(Text(Vantor::PLua::Loader("ui+main")), "return 'ui main'");
}

TEST_F(LoaderTest, PersistentCopyRunsOnlyWhenTheIndexVouchesForIt) {
  const std::string persistent = "return 'downloaded'";
  WriteBuiltIn("cfg", "return 'built-in'");
  const std::string file = Md5("cfg") + ".u3d";
  auto trust = std::make_shared<StubTrust>();

  // No persistent copy: the built-in one, no warning.
  Vantor::PLua::SetScriptTrust(trust);
  EXPECT_EQ(Text(Vantor::PLua::Loader("cfg")), "return 'built-in'");
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, file));

  struct Case {
    const char* what;
    bool listed;
    std::uint32_t crc;
    bool useTrust;
    const char* expected;
  };
  const Case cases[] = {
      {"listed with its CRC", true, Crc(persistent), true, "return 'downloaded'"},
      {"listed with another CRC", true, Crc(persistent) ^ 1u, true, "return 'built-in'"},
      {"not listed", false, 0, true, "return 'built-in'"},
      {"no trust source", true, Crc(persistent), false, "return 'built-in'"},
  };
  for (const Case& c : cases) {
    log_.clear();
    auto caseTrust = std::make_shared<StubTrust>();
    if (c.listed) caseTrust->List(file, c.crc);
    Vantor::PLua::SetScriptTrust(c.useTrust ? caseTrust : nullptr);
    WritePersistent("cfg", persistent);
    EXPECT_EQ(Text(Vantor::PLua::Loader("cfg")), c.expected) << c.what;
    const bool warned = Logged(engine::LogLevel::Warning, file);
    EXPECT_EQ(warned, std::string(c.expected) == "return 'built-in'") << c.what;
  }

  // Deleting the persistent copy brings the built-in one back.
  trust->List(file, Crc(persistent));
  Vantor::PLua::SetScriptTrust(trust);
  EXPECT_EQ(Text(Vantor::PLua::Loader("cfg")), "return 'downloaded'");
  std::filesystem::remove(PersistentPath("cfg"));
  EXPECT_EQ(Text(Vantor::PLua::Loader("cfg")), "return 'built-in'");
}

TEST_F(LoaderTest, MissingModuleFailsNamingIt) {
  try {
    Vantor::PLua::Loader("no.such");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot find the script 'no+such' (" + Md5("no+such") + ".u3d)");
  }
}

TEST_F(LoaderTest, RequireGoesThroughTheLoader) {
  WriteBuiltIn("ui+main", "loads = (loads or 0) + 1; return 'ui main'");
  WriteBuiltIn("main", R"lua(
    assert(require("ui.main") == "ui main" and require("ui/main") == "ui main")
    assert(loads == 2)  -- two module names, one file
    local ok, err = pcall(require, "missing.module")
    assert(not ok and err:find("cannot find the script 'missing+module'", 1, true), err)
    mainRan = true
  )lua");
  StartHost();
}

}  // namespace
}  // namespace scripthost_test
