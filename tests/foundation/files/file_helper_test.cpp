// FileHelper against real files in a temporary persistent folder.

#include "foundation/files/file_helper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "../test_support.h"

namespace {

using namespace foundation_test;
using Vantor::Utils::FileHelper;

// Runs FileHelper on real files below a temporary root and checks the result on disk by direct
// reads and tree listings, not only through FileHelper's own answers. Names passed to the
// persistent calls are relative to the persistent folder, and the sibling folder outside holds
// what those calls must never reach. Refusals are checked twice, by the untouched files and by the
// warnings a LogCapture collects. The other tests cover failed writes, renames, deletion,
// checksums, text decoding and the unpacking of text assets from a bundle.
class FileHelperTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are built in order, and the paths below are taken from the
  // world it sets up.
  TempWorld env{FoundationWorld()};
  fs::path persistent = Persistent();
  fs::path outside = env.Root() / "outside";
};

TEST_F(FileHelperTest, SaveCreatesFoldersAndReplacesWholeFile) {
  // The first content is the longer one, so bytes left over from it would show if the second save
  // did not replace the whole file.
  FileHelper::SavePersistentFile(std::string_view("a much longer first content"), "a/b/c.txt");
  EXPECT_TRUE(fs::is_directory(persistent / "a/b"));
  FileHelper::SavePersistentFile(Vantor::ToBytes("short"), "a/b/c.txt");
  EXPECT_EQ(ReadFile(persistent / "a/b/c.txt"), "short");
  auto bytes = FileHelper::ReadPersistentFile("a/b/c.txt");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Vantor::ToText(*bytes), "short");
  // Nothing but the file itself is left in its folder (no temporary files).
  EXPECT_EQ(ListTree(persistent / "a/b"), std::vector<std::string>{"c.txt"});
}

TEST_F(FileHelperTest, MissingFilesGiveEmptyResults) {
  EXPECT_FALSE(FileHelper::ReadPersistentFile("none.txt").has_value());
  EXPECT_FALSE(FileHelper::PersistentFileExists("none.txt"));
  EXPECT_EQ(FileHelper::ReadText((persistent / "none.txt").string()), "");
  // An empty file also has the CRC-32 value 0 and the text "", so neither result tells a missing
  // file from an empty one.
  EXPECT_EQ(FileHelper::ComputeCrc32((persistent / "none.txt").string()), 0u);
  EXPECT_NO_THROW(FileHelper::DeletePersistentFile("none.txt"));
  EXPECT_NO_THROW(FileHelper::DeletePersistentDirectoryFiles("no/such/folder"));
}

TEST_F(FileHelperTest, NamesThatLeaveThePersistentFolderAreRefused) {
  WriteFile(outside / "victim.txt", "keep");
  // Each name reaches <temp>/outside/victim.txt (the persistent folder is <temp>/persistent/<md5>).
  const std::vector<std::string> names = {"../../outside/victim.txt", "a/../../../outside/victim.txt",
                                          "/../../outside/victim.txt", "x/./../../../outside/victim.txt"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new capture for each name, so that the count below starts from zero.
    LogCapture log;
    FileHelper::SavePersistentFile(std::string_view("evil"), name);
    EXPECT_FALSE(FileHelper::ReadPersistentFile(name).has_value());
    EXPECT_FALSE(FileHelper::PersistentFileExists(name));
    EXPECT_FALSE(FileHelper::ChangePersistentFileName(name, "stolen.txt"));
    // The old name does not exist here, yet the refusal of the new name must still be logged; the
    // count below includes it.
    EXPECT_FALSE(FileHelper::ChangePersistentFileName("stolen.txt", name));
    FileHelper::DeletePersistentFile(name);
    FileHelper::DeletePersistentDirectoryFiles("../../outside");
    EXPECT_EQ(ReadFile(outside / "victim.txt"), "keep");
    // One warning for each refused call: save, read, exists, two renames, delete file and delete
    // directory files make 7.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "leads outside the persistent folder"), 7);
  }
  EXPECT_FALSE(fs::exists(persistent / "stolen.txt"));
}

TEST_F(FileHelperTest, NamesThatStayInsideAreAccepted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/lead.txt", "lead.txt"}, {"a/../b.txt", "b.txt"}, {"./c/./d.txt", "c/d.txt"}, {"e//f.txt", "e/f.txt"}};
  // The file is read back at its plain location and then looked up by the name as given, so saving
  // and looking up must resolve a name in the same way. For example, "a/../b.txt" is stored as
  // "b.txt".
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    FileHelper::SavePersistentFile(std::string_view("ok"), name);
    EXPECT_EQ(ReadFile(persistent / stored), "ok");
    EXPECT_TRUE(FileHelper::PersistentFileExists(name));
  }
}

TEST_F(FileHelperTest, LinkInsideThePersistentFolderLeadingOutIsRefused) {
  fs::create_directories(persistent);
  fs::create_directories(outside);
  // The name "door/planted.txt" has no ".." in it, so checking the text alone would accept it;
  // only resolving the link on disk shows that it leads out.
  fs::create_directory_symlink(outside, persistent / "door");
  LogCapture log;
  FileHelper::SavePersistentFile(std::string_view("evil"), "door/planted.txt");
  EXPECT_FALSE(fs::exists(outside / "planted.txt"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "'door/planted.txt'"), 1);
}

TEST_F(FileHelperTest, DanglingLinkInsideThePersistentFolderIsRefused) {
  // Resolving stops at a link whose target is missing; a write through it would create that target.
  fs::create_directories(persistent);
  // The target's folder has to exist. Without it a write through the link would fail anyway, and
  // the test would pass without proving a refusal.
  fs::create_directories(outside);
  fs::create_symlink(outside / "planted.txt", persistent / "trap.txt");
  LogCapture log;
  FileHelper::SavePersistentFile(std::string_view("evil"), "trap.txt");
  EXPECT_FALSE(fs::exists(outside / "planted.txt"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "'trap.txt'"), 1);
}

TEST_F(FileHelperTest, FailedWriteLeavesTheOldFileWhole) {
  FileHelper::SavePersistentFile(std::string_view("old content"), "save.dat");
  // A file-size limit makes the write fail part-way, as a full disk would.
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default action
  // would end the test process.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards. The 8192 bytes saved below cannot fit in 1024.
  limited.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  EXPECT_THROW(FileHelper::SavePersistentFile(std::string(8192, 'x'), "save.dat"), fs::filesystem_error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(ReadFile(persistent / "save.dat"), "old content");
  // The partly written data must not stay behind under any other name either.
  EXPECT_EQ(ListTree(persistent), std::vector<std::string>{"save.dat"});
}

TEST_F(FileHelperTest, ChangePersistentFileName) {
  FileHelper::SavePersistentFile(std::string_view("new"), "old.txt");
  FileHelper::SavePersistentFile(std::string_view("existing"), "dir/renamed.txt");
  // The target already exists with other content, so this also checks that a rename replaces it.
  EXPECT_TRUE(FileHelper::ChangePersistentFileName("old.txt", "dir/renamed.txt"));
  EXPECT_FALSE(fs::exists(persistent / "old.txt"));
  EXPECT_EQ(ReadFile(persistent / "dir/renamed.txt"), "new");
  // Old name missing: false, and the new one is left alone.
  EXPECT_FALSE(FileHelper::ChangePersistentFileName("old.txt", "dir/renamed.txt"));
  EXPECT_EQ(ReadFile(persistent / "dir/renamed.txt"), "new");
}

TEST_F(FileHelperTest, DeletePersistentDirectoryFilesKeepsFoldersAndDoesNotFollowLinks) {
  WriteFile(outside / "victim.txt", "keep");
  WriteFile(persistent / "cache/a.txt", "1");
  WriteFile(persistent / "cache/sub/b.txt", "2");
  fs::create_symlink(outside / "victim.txt", persistent / "cache/sub/link.txt");
  fs::create_directory_symlink(outside, persistent / "cache/dirlink");
  WriteFile(persistent / "other.txt", "3");
  FileHelper::DeletePersistentDirectoryFiles("cache");
  // Both links are gone as entries of their own, and the folder behind "dirlink" was not entered,
  // which the victim file below confirms.
  EXPECT_EQ(ListTree(persistent), (std::vector<std::string>{"cache", "cache/sub", "other.txt"}));
  EXPECT_EQ(ReadFile(outside / "victim.txt"), "keep");
  // An empty name means the persistent folder itself, so "other.txt" goes too while the folders
  // stay.
  FileHelper::DeletePersistentDirectoryFiles("");
  EXPECT_EQ(ListTree(persistent), (std::vector<std::string>{"cache", "cache/sub"}));
}

TEST_F(FileHelperTest, DeletePersistentFile) {
  FileHelper::SavePersistentFile(std::string_view("x"), "gone.txt");
  FileHelper::DeletePersistentFile("gone.txt");
  EXPECT_FALSE(fs::exists(persistent / "gone.txt"));
}

TEST_F(FileHelperTest, ComputeCrc32OfAWholeFile) {
  WriteFile(env.Root() / "check.txt", "123456789");
  // The well-known CRC-32 check value for the digits 1 to 9.
  EXPECT_EQ(FileHelper::ComputeCrc32((env.Root() / "check.txt").string()), 0xCBF43926u);
}

TEST_F(FileHelperTest, ReadTextHonoursByteOrderMarks) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string text;
  };
  // Texts with zero bytes carry an explicit length, since a plain literal would end at the first
  // zero. The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, so the longer mark
  // has to be tried first. The pair D83D DE00 must be joined into the single code point U+1F600,
  // which takes four bytes in UTF-8.
  const std::vector<Case> cases = {
      {"plain", "h\xC3\xA9", "h\xC3\xA9"},
      {"utf-8 mark", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
      {"utf-16 le", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
      {"utf-16 be", std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
      {"utf-16 le pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"utf-32 le", std::string("\xFF\xFE\0\0h\0\0\0", 8), "h"},
      {"utf-32 be", std::string("\0\0\xFE\xFF\0\0\0h", 8), "h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(env.Root() / "text.txt", c.bytes);
    EXPECT_EQ(FileHelper::ReadText((env.Root() / "text.txt").string()), c.text);
  }
}

TEST_F(FileHelperTest, CheckCreateFilePathDirectoryAndFileExists) {
  const fs::path file = env.Root() / "deep/er/file.bin";
  FileHelper::CheckCreateFilePathDirectory(file.string());
  EXPECT_TRUE(fs::is_directory(file.parent_path()));
  // Only the folders are made, not the file itself.
  EXPECT_FALSE(FileHelper::FileExists(file.string()));
  EXPECT_FALSE(FileHelper::FileExists(file.parent_path().string()));  // a folder is not a file
  WriteFile(file, "x");
  EXPECT_TRUE(FileHelper::FileExists(file.string()));
}

TEST_F(FileHelperTest, UnpackConfigAssetBundleFnCallsForEachTextAssetInOrder) {
  engine::BundleWriter writer("font1");
  writer.AddAsset(engine::AssetType::Text, "first", Vantor::ToBytes("one"));
  // A non-text asset between two text ones shows that it is skipped without disturbing the order.
  writer.AddAsset(engine::AssetType::Bytes, "raw", Vantor::ToBytes("skip"));
  writer.AddAsset(engine::AssetType::Text, "second", Vantor::ToBytes("two"));
  engine::Bundle* bundle = engine::Bundle::OpenBytes(writer.Build());
  ASSERT_NE(bundle, nullptr);
  std::vector<std::string> seen;
  FileHelper::UnpackConfigAssetBundleFn(bundle, [&](const std::string& name, const std::string& text) {
    seen.push_back(name + "=" + text);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"first=one", "second=two"}));
  // An empty function only clears the slot; so does a null bundle.
  FileHelper::UnpackConfigAssetBundleFn(bundle, {});
  FileHelper::UnpackConfigAssetBundleFn(nullptr, [&](const std::string&, const std::string&) { seen.push_back("x"); });
  // Still 2, so the function given with the null bundle was not called.
  EXPECT_EQ(seen.size(), 2u);
  bundle->Unload(true);
}

}  // namespace
