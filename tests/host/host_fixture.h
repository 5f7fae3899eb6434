/*
 * Lets a test write its Lua modules as files, run them in a real host and look at what they left
 * behind. Modules go to disk before StartHost, which runs frames until the entry module sets the
 * global mainRan. From then on the test steps frames itself and reads results from script globals,
 * the captured log lines and the reported errors. TearDown closes the script state before the
 * World, and the log subscription last.
 */
#pragma once
// The shared temporary World, built-in and persistent script files written by name, a captured log,
// and a script host started and driven frame by frame.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "foundation/crypto/crc32.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "host/plua.h"
#include "host/reset_for_tests.h"
#include "host/host_exports.h"
#include "test_support/temp_world.h"

namespace scripthost_test {

// Trusts the files it was told about, with their CRC-32.
class StubTrust final : public Vantor::ScriptTrust {
 public:
  void List(const std::string& fileName, std::uint32_t crc) { index_[fileName] = crc; }
  // Name and CRC must both match what List recorded; listing a name again replaces its CRC.
  bool IsTrusted(std::string_view fileName, std::uint32_t crc) const override {
    auto it = index_.find(std::string(fileName));
    return it != index_.end() && it->second == crc;
  }

 private:
  std::map<std::string, std::uint32_t> index_;
};

inline std::uint32_t Crc(const std::string& text) {
  return Vantor::Update::Crc32::Compute(
      Vantor::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

inline std::string Md5(const std::string& text) { return Vantor::Cryptograph::CryptographHelper::Md5String(text); }

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::RegisterHostExports();
    std::filesystem::create_directories(world_.Root() / "app" / "luac");
    std::filesystem::create_directories(Vantor::Utils::CUtils::realPersistentDataPath());
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogLine& line) { log_.push_back(line); });
  }

  void TearDown() override {
    Vantor::PLua::DestoryLua();  // first: the host's destroy then calls no script
    world_.End();
    // The callback writes to log_, which is declared after the subscription and so destroyed
    // before it. Ending the subscription here keeps a late line from reaching a dead vector.
    logSubscription_.Reset();
  }

  // The built-in copy of a module (name with '+' for its separators).
  void WriteBuiltIn(const std::string& name, const std::string& code) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // frame can read it.
    std::ofstream(world_.Root() / "app" / "luac" / Md5(name), std::ios::binary) << code;
  }
  std::filesystem::path PersistentPath(const std::string& name) {
    return std::filesystem::path(Vantor::Utils::CUtils::realPersistentDataPath()) / (Md5(name) + ".u3d");
  }
  void WritePersistent(const std::string& name, const std::string& code) {
    std::ofstream(PersistentPath(name), std::ios::binary) << code;
  }

  void Frame() { world_.Frame(); }

  // Creates the host and runs frames until the entry module has run (it sets `mainRan`).
  void StartHost() {
    Vantor::PLua::CreateInstance();
    ASSERT_TRUE(Vantor::PLua::lua);
    Vantor::PLua::lua->SetErrorReporter([this](const script::LuaError& e) { errors_.push_back(e.what()); });
    // The limit of 2000 frames turns an entry module that does not run into a failure instead of a
    // hang, and a script error ends the wait early. No frame follows the one that set mainRan, so
    // tests can count frames from there.
    for (int i = 0; i < 2000 && errors_.empty() && !Global("mainRan").AsBoolOr(false); ++i) {
      Frame();
      if (!Global("mainRan").AsBoolOr(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    ASSERT_TRUE(Global("mainRan").AsBoolOr(false)) << "the entry module did not run";
  }

  struct GlobalValue {
    engine::Variant value;
    bool AsBoolOr(bool fallback) const {
      return value.GetKind() == engine::Variant::Kind::Bool ? value.AsBool() : fallback;
    }
  };
  GlobalValue Global(const std::string& name) {
    // StartHost polls before the state may be bound, and tests ask after it was closed; both get a
    // default value.
    if (!Vantor::PLua::lua || !Vantor::PLua::lua->IsBound()) return {};
    return {Vantor::PLua::lua->GetGlobal(name)};
  }
  // A global that is missing or not a list also gives an empty result.
  std::vector<std::string> StringList(const std::string& name) {
    std::vector<std::string> out;
    const engine::Variant v = Global(name).value;
    if (v.GetKind() != engine::Variant::Kind::List) return out;
    for (const engine::Variant& e : v.AsList()) out.push_back(e.AsString());
    return out;
  }
  bool Logged(engine::LogLevel level, const std::string& part) {
    engine::Log::DispatchPending();
    for (const engine::LogLine& line : log_)
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }

  // The version tests derive their numbers from this appVersion: 1.2.3 becomes 1002003.
  vantor_test::TempWorld world_{{.prefix = "vantor-host-",
                                 .facts = [](engine::AppFacts& facts) { facts.appVersion = "1.2.3"; },
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Host::ResetForTests}}};
  engine::LogSubscription logSubscription_;
  std::vector<engine::LogLine> log_;
  std::vector<std::string> errors_;  // script errors reported by the host
};

}  // namespace scripthost_test
