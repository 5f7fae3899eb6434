// Stored settings: values survive a restart, a crash mid-write and a damaged file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stored_settings.h"
#include "test_support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes settings in one StoredSettings object and reads them back in another, with the file
// between them left intact, damaged or blocked. Each object loads its file on construction and
// saves unsaved changes on destruction, so the inner braces decide when a write happens and many
// tests depend on them. The fixture's log sink gathers every warning and error in problems_, which
// lets a test check that a load was silent or complained in the expected words.
class StoredSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      // Info lines are let through unrecorded, so an empty problems_ means no warning and no
      // error.
      if (level != LogLevel::Info) problems_.emplace_back(text);
    });
  }
  void TearDown() override {
    Log::SetSink(std::move(previousSink_));
    // The log is process-wide; this empties its queue so that lines from this test do not reach a
    // later one.
    Log::DispatchPending();
  }

  fs::path File() const { return folder_ / std::string(StoredSettings::kDefaultFileName); }
  void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A settings file holding a few values, written through the class itself.
  void WriteKnownValues() {
    StoredSettings settings(folder_);
    settings.SetInt("is_cgmovie_finished", 1);
    settings.SetFloat("volume", 0.75f);
    settings.SetString("m_cs_Language", "English");
    ASSERT_TRUE(settings.Save());
  }
  void ExpectKnownValues(const StoredSettings& settings) {
    EXPECT_EQ(settings.GetInt("is_cgmovie_finished"), 1);
    EXPECT_EQ(settings.GetFloat("volume"), 0.75f);
    EXPECT_EQ(settings.GetString("m_cs_Language"), "English");
  }

  vantor_test::TempFolder temp_{"vantor-settings-"};
  // Initialised from temp_, so it has to stay declared after it.
  const fs::path folder_ = temp_.Path();
  std::vector<std::string> problems_;

 private:
  LogSink previousSink_;
};

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  {
    StoredSettings settings(folder_);
    EXPECT_FALSE(settings.HasKey("anything"));
    settings.SetInt("zero", 0);
    settings.SetInt("min", std::numeric_limits<int>::min());
    settings.SetInt("max", std::numeric_limits<int>::max());
    // This is the smallest normal float, and a third has no exact decimal form. Both are compared
    // for equality later, so the file must keep enough digits.
    settings.SetFloat("tiny", 1.17549435e-38f);
    settings.SetFloat("third", 1.0f / 3.0f);
    // JSON has no number for NaN or the infinities, so a plain numeric value could not carry these
    // three.
    settings.SetFloat("nan", kNaN);
    settings.SetFloat("inf", kInf);
    settings.SetFloat("-inf", -kInf);
    settings.SetString("empty", "");
    settings.SetString("unicode \xE2\x89\x99 key", "caf\xC3\xA9 \"quoted\"\n\ttabbed");
    // The explicit length keeps the zero byte and the b after it; a bare literal would stop at
    // "a".
    settings.SetString("embedded nul", std::string_view("a\0b", 3));
    ASSERT_TRUE(settings.Save());
  }
  const StoredSettings settings(folder_);
  // The default differs from the stored 0, so a lost key cannot pass for a kept one.
  EXPECT_EQ(settings.GetInt("zero", 5), 0);
  EXPECT_EQ(settings.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(settings.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(settings.GetFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(settings.GetFloat("third"), 1.0f / 3.0f);
  // NaN is unequal to itself, so an equality check would fail even for a correct value.
  EXPECT_TRUE(std::isnan(settings.GetFloat("nan")));
  EXPECT_EQ(settings.GetFloat("inf"), kInf);
  EXPECT_EQ(settings.GetFloat("-inf"), -kInf);
  EXPECT_TRUE(settings.HasKey("empty"));
  EXPECT_EQ(settings.GetString("empty", "default"), "");
  EXPECT_EQ(settings.GetString("unicode \xE2\x89\x99 key"), "caf\xC3\xA9 \"quoted\"\n\ttabbed");
  EXPECT_EQ(settings.GetString("embedded nul"), std::string("a\0b", 3));
  // Loading by itself does not count as a change.
  EXPECT_FALSE(settings.HasUnsavedChanges());
  EXPECT_TRUE(problems_.empty());
}

TEST_F(StoredSettingsTest, DestructorSavesUnsavedChanges) {
  { StoredSettings(folder_).SetInt("InitialScreenWidth", 1334); }
  // The writing object has already been destroyed, so the value can only have come through the
  // file. The default of -1 would reveal a missing key.
  EXPECT_EQ(StoredSettings(folder_).GetInt("InitialScreenWidth", -1), 1334);
}

TEST_F(StoredSettingsTest, GettersOfAnotherTypeGiveTheDefaultAndSettersReplaceTheType) {
  StoredSettings settings(folder_);
  settings.SetInt("k", 7);
  // No conversion takes place: the int 7 is not offered as 7.0, and the caller's default comes
  // back.
  EXPECT_EQ(settings.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(settings.GetString("k", "none"), "none");
  EXPECT_EQ(settings.GetInt("missing", -1), -1);
  // A key holds one value of one type, so the int stored before is gone afterwards.
  settings.SetString("k", "text");
  EXPECT_EQ(settings.GetInt("k", -1), -1);
  EXPECT_EQ(settings.GetString("k"), "text");
}

TEST_F(StoredSettingsTest, DeletionsAreSavedToo) {
  WriteKnownValues();
  {
    StoredSettings settings(folder_);
    settings.DeleteKey("volume");
    // Deleting a key that does not exist is harmless.
    settings.DeleteKey("never there");
    EXPECT_FALSE(settings.HasKey("volume"));
  }
  {
    StoredSettings settings(folder_);
    EXPECT_FALSE(settings.HasKey("volume"));
    EXPECT_TRUE(settings.HasKey("m_cs_Language"));
    // No Save follows; the destructor at the closing brace writes the deletion.
    settings.DeleteAll();
  }
  const StoredSettings settings(folder_);
  EXPECT_FALSE(settings.HasKey("m_cs_Language"));
  EXPECT_FALSE(settings.HasKey("is_cgmovie_finished"));
}

TEST_F(StoredSettingsTest, ACrashMidWriteLeavesThePreviousValues) {
  WriteKnownValues();
  // What a crash during Save leaves behind: a half-written temporary file beside the real one.
  const std::string whole = ReadFile(File());
  fs::path temp = File();
  temp += ".tmp";
  WriteFile(temp, whole.substr(0, whole.size() / 2));

  {
    StoredSettings settings(folder_);
    // Loading reads the real file and ignores the half-written one beside it.
    ExpectKnownValues(settings);
    settings.SetInt("is_cgmovie_finished", 2);
    ASSERT_TRUE(settings.Save());
  }
  // The successful save has cleared the leftover, so an earlier crash does not block later saves.
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(StoredSettings(folder_).GetInt("is_cgmovie_finished"), 2);
  EXPECT_TRUE(problems_.empty());
}

TEST_F(StoredSettingsTest, AFailedSaveKeepsTheOldFileAndTheNewValuesInMemory) {
  WriteKnownValues();
  const std::string before = ReadFile(File());
  // The temporary file cannot be created: its name is taken by a folder.
  fs::path temp = File();
  temp += ".tmp";
  fs::create_directory(temp);
  {
    StoredSettings settings(folder_);
    settings.SetInt("is_cgmovie_finished", 9);
    EXPECT_FALSE(settings.Save());
    // A failed save leaves the changes marked as unsaved, which is what makes the destructor try
    // again.
    EXPECT_TRUE(settings.HasUnsavedChanges());
    EXPECT_EQ(settings.GetInt("is_cgmovie_finished"), 9);
    EXPECT_EQ(ReadFile(File()), before);
    ASSERT_FALSE(problems_.empty());
    EXPECT_NE(problems_.back().find("StoredSettings: saving failed"), std::string::npos);
    // This must happen inside the block: the destructor runs at the closing brace and needs the
    // name free.
    fs::remove(temp);
  }
  // Once the obstacle is gone the destructor's save goes through.
  EXPECT_EQ(StoredSettings(folder_).GetInt("is_cgmovie_finished"), 9);
}

TEST_F(StoredSettingsTest, ADamagedFileGivesAWarningAndEmptySettings) {
  struct Case {
    const char* name;
    std::string content;
    const char* warning;
  };
  // The cases show which complaint goes with which damage: text that does not parse, then JSON
  // without the expected marker or values object, then a proper settings file whose version is not
  // known.
  const Case cases[] = {
      {"empty file", "", "not valid JSON"},
      {"garbage", "\x01\x02 not json at all", "not valid JSON"},
      {"cut off", R"({"format": "vantor-settings", "version": 1, "values": {"a": {"int": )", "not valid JSON"},
      {"another program's JSON", R"({"volume": 3})", "not a settings file"},
      {"values not an object", R"({"format": "vantor-settings", "version": 1, "values": []})", "not a settings file"},
      {"top level array", "[1, 2, 3]", "not a settings file"},
      {"newer version", R"({"format": "vantor-settings", "version": 2, "values": {}})", "unknown version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    problems_.clear();
    WriteFile(File(), c.content);
    {
      // The braces end this object before the file is compared, so a write from its destructor
      // would be noticed.
      const StoredSettings settings(folder_);
      EXPECT_FALSE(settings.HasKey("a"));
      EXPECT_FALSE(settings.HasKey("volume"));
      EXPECT_EQ(settings.GetInt("a", -1), -1);
    }
    // One load gives exactly one warning; the list is cleared for each case so that they do not
    // add up.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find(c.warning), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("starting with empty settings"), std::string::npos) << problems_[0];
    // Nothing changed, so the damaged file is left for inspection rather than overwritten.
    EXPECT_EQ(ReadFile(File()), c.content);
  }
}

TEST_F(StoredSettingsTest, AnOversizedFileIsRejectedUnread) {
  {
    std::ofstream out(File(), std::ios::binary);
    // Seeking to the limit and writing one byte makes the file one byte larger than allowed,
    // without producing the content in between.
    out.seekp(static_cast<std::streamoff>(StoredSettings::kMaxFileBytes));
    out.put('x');
  }
  const StoredSettings settings(folder_);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("is damaged"), std::string::npos);
}

TEST_F(StoredSettingsTest, DamagedEntriesAreSkippedAndTheRestKept) {
  // Three entries are good and six are bad. 3000000000 exceeds the largest 32-bit int, 2147483647,
  // and an entry with two kinds is ambiguous, so neither is guessed at.
  WriteFile(File(), R"({"format": "vantor-settings", "version": 1, "values": {
      "good int": {"int": 3},
      "good float": {"float": 2.5},
      "good string": {"string": "s"},
      "int too big": {"int": 3000000000},
      "int as text": {"int": "3"},
      "unknown kind": {"bool": true},
      "two kinds": {"int": 1, "float": 1.0},
      "not an object": 5,
      "bad float": {"float": "lots"}}})");
  const StoredSettings settings(folder_);
  EXPECT_EQ(settings.GetInt("good int"), 3);
  EXPECT_EQ(settings.GetFloat("good float"), 2.5f);
  EXPECT_EQ(settings.GetString("good string"), "s");
  for (const char* bad : {"int too big", "int as text", "unknown kind", "two kinds", "not an object", "bad float"}) {
    EXPECT_FALSE(settings.HasKey(bad)) << bad;
  }
  // The bad entries are summed up in one warning rather than reported one by one.
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("6 damaged entries"), std::string::npos) << problems_[0];
}

TEST_F(StoredSettingsTest, SavingAfterDamageReplacesTheFileAndCreatesMissingFolders) {
  WriteFile(File(), "garbage");
  {
    StoredSettings settings(folder_);
    // Unlike an untouched load, a change here marks the settings as unsaved, so the destructor
    // replaces the garbage.
    settings.SetString("m_cs_Language", "ChineseSimplified");
  }
  EXPECT_EQ(StoredSettings(folder_).GetString("m_cs_Language"), "ChineseSimplified");

  // Neither folder exists yet; saving has to create both.
  const fs::path nested = folder_ / "a" / "b";
  { StoredSettings(nested, "prefs.json").SetInt("x", 1); }
  EXPECT_TRUE(fs::exists(nested / "prefs.json"));
  EXPECT_EQ(StoredSettings(nested, "prefs.json").GetInt("x"), 1);
}

TEST_F(StoredSettingsTest, InvalidUtf8IsSavedReplacedRatherThanFailingTheSave) {
  {
    StoredSettings settings(folder_);
    settings.SetString("bytes", "ok\xFF");
    settings.SetInt("other", 4);
    ASSERT_TRUE(settings.Save());
  }
  const StoredSettings settings(folder_);
  // The byte FF cannot occur in UTF-8. It comes back as EF BF BD, the encoding of the replacement
  // character U+FFFD, and the other key is unaffected.
  EXPECT_EQ(settings.GetString("bytes"), "ok\xEF\xBF\xBD");
  EXPECT_EQ(settings.GetInt("other"), 4);
}

}  // namespace
}  // namespace engine
