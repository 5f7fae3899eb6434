// ZipHelper: archives read back by the system's unzip and tar, archives made by the system's zip and
// tar unpacked, and hostile archives crafted here that must write nothing outside the output folder.

#include "foundation/files/zip_helper.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "../test_support.h"
#include "test_support/crafted_archive.h"

namespace {

using namespace foundation_test;
using Vantor::Utils::ArchiveError;
using Vantor::Utils::ZipHelper;

using Kind = vantor_test::ArchiveFormat;
using Entry = vantor_test::CraftedEntry;

// Checks ZipHelper in both directions, for zip and for gzipped tar. Crafted archives go through
// Craft and Unpack, which hide the difference between the two formats, so one table of cases can
// drive both. Unpacking is judged by listing the output folder and the folder outside it, and by
// warnings or an ArchiveError: an entry with a refused name or type is skipped and the rest goes
// on, while damaged data or a failed write ends the call. Packing is judged mostly by the system's
// unzip and tar, so that an error shared by ZipHelper's own writer and reader cannot hide.
Vantor::Bytes Craft(Kind kind, const std::vector<Entry>& entries) {
  return Vantor::ToBytes(vantor_test::CraftArchive(kind, entries));
}

// Kind::Zip goes to UnpackZip and any other kind to ExtractGZip, so the bytes must have been
// crafted with the same kind. An empty path is passed on as it is and selects the default output
// folder.
void Unpack(Kind kind, const Vantor::Bytes& bytes, const fs::path& out) {
  if (kind == Kind::Zip)
    ZipHelper::UnpackZip(Vantor::ByteView(bytes), out.string());
  else
    ZipHelper::ExtractGZip(Vantor::ByteView(bytes), out.string());
}

class ZipHelperTest : public ::testing::Test {
 protected:
  // Declared first because the paths below are built from its root. None of the three folders is
  // created here; each test makes what it needs.
  TempWorld env{FoundationWorld()};
  fs::path out = env.Root() / "out";
  fs::path outside = env.Root() / "outside";
  fs::path src = env.Root() / "src";
};

// ---- hostile archives ----

struct HostileCase {
  const char* label;
  // Hard links and devices are tried in tar.gz only, so each case names its own formats.
  std::vector<Kind> kinds;
  // "@" in a name or link target stands for the absolute path of the outside folder.
  std::vector<Entry> entries;
  std::vector<std::string> expectedTree;  // what the output folder holds afterwards
  // The exact number of skip warnings, which shows that the good entries of the same archive were
  // not refused with the bad ones.
  int skipped;
};

// Replaces each '@', searching again from the front after every replacement, so it relies on the
// outside path having no '@' of its own.
std::string Expand(std::string text, const fs::path& outside) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
    text.replace(at, 1, outside.string());
  return text;
}

TEST_F(ZipHelperTest, HostileArchivesWriteNothingOutside) {
  const std::vector<Kind> both = {Kind::Zip, Kind::TarGz};
  // A refused link leaves its name free. In "symlink then a file through it" the link is skipped,
  // "lnk" is then made as a real folder, and the file lands inside the output: two tree entries
  // and one warning. The backslash case must be refused too, although on Linux a backslash is an
  // ordinary character in a file name.
  const std::vector<HostileCase> cases = {
      {"dot-dot name", both, {{Entry::File, "../outside/x.txt", "evil"}, {Entry::File, "ok.txt", "ok"}}, {"ok.txt"}, 1},
      {"nested dot-dot", both, {{Entry::File, "a/../../outside/x.txt", "evil"}}, {}, 1},
      {"backslash dot-dot", both, {{Entry::File, "..\\outside\\x.txt", "evil"}}, {}, 1},
      {"absolute name", both, {{Entry::File, "@/abs.txt", "evil"}}, {}, 1},
      {"symlink then a file through it",
       both,
       {{Entry::Symlink, "lnk", "@"}, {Entry::File, "lnk/evil.txt", "evil"}},
       {"lnk", "lnk/evil.txt"},
       1},
      {"relative symlink then a file through it",
       both,
       {{Entry::Symlink, "up", "../outside"}, {Entry::File, "up/evil.txt", "evil"}},
       {"up", "up/evil.txt"},
       1},
      {"hard link then a file of its name",
       {Kind::TarGz},
       {{Entry::Hardlink, "h", "@/victim.txt"}, {Entry::File, "h", "mine"}},
       {"h"},
       1},
      {"device", {Kind::TarGz}, {{Entry::Device, "dev", ""}}, {}, 1},
  };
  for (const HostileCase& c : cases) {
    for (Kind kind : c.kinds) {
      SCOPED_TRACE(std::string(c.label) + (kind == Kind::Zip ? " (zip)" : " (tar.gz)"));
      // Both folders are rebuilt for each format, so nothing left by one run can satisfy or spoil
      // the checks of the next.
      fs::remove_all(out);
      fs::remove_all(outside);
      WriteFile(outside / "victim.txt", "keep");
      std::vector<Entry> entries = c.entries;
      for (Entry& e : entries) {
        e.name = Expand(e.name, outside);
        e.data = Expand(e.data, outside);
      }
      LogCapture log;
      Unpack(kind, Craft(kind, entries), out);
      EXPECT_EQ(ListTree(outside), std::vector<std::string>{"victim.txt"});
      EXPECT_EQ(ReadFile(outside / "victim.txt"), "keep");
      EXPECT_EQ(ListTree(out), c.expectedTree);
      EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ZipHelper: skipped the archive entry"), c.skipped);
      // Only the absolute symlink case leaves a "lnk", and there it must be a real folder.
      if (fs::exists(out / "lnk")) {
        EXPECT_FALSE(fs::is_symlink(out / "lnk"));
      }
    }
  }
}

TEST_F(ZipHelperTest, LinkAlreadyOnDiskIsNotFollowed) {
  for (Kind kind : {Kind::Zip, Kind::TarGz}) {
    SCOPED_TRACE(kind == Kind::Zip ? "zip" : "tar.gz");
    // On the second round this removes the link "pre" itself; remove_all does not follow symbolic
    // links.
    fs::remove_all(out);
    fs::remove_all(outside);
    fs::create_directories(out);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, out / "pre");
    LogCapture log;
    // The first entry would put a file straight through the link, the second would first have to
    // make a folder behind it. Both must be refused, hence two warnings.
    Unpack(kind, Craft(kind, {{Entry::File, "pre/x.txt", "evil"}, {Entry::File, "pre/deeper/y.txt", "evil"}}), out);
    EXPECT_TRUE(ListTree(outside).empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "passes through the link"), 2);
  }
}

// ---- unpacking archives made by the system ----

TEST_F(ZipHelperTest, UnpacksArchivesMadeByZipAndTar) {
  WriteFile(src / "top.txt", "top");
  WriteFile(src / "d/e/deep.txt", std::string(10000, 'q'));
  int status = -1;
  // The archives are written beside the source folder, not in it, so they cannot pack themselves.
  // Packing "." with tar gives names that start with "./", which must not show in the unpacked
  // tree. The && makes the status cover both commands.
  Shell("cd " + Quote(src) + " && zip -qr ../sys.zip . && tar -czf ../sys.tgz .", &status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> tree = {"d", "d/e", "d/e/deep.txt", "top.txt"};

  ZipHelper::UnpackZipByPath((env.Root() / "sys.zip").string(), (env.Root() / "z1").string());
  EXPECT_EQ(ListTree(env.Root() / "z1"), tree);
  EXPECT_EQ(ReadFile(env.Root() / "z1/d/e/deep.txt"), std::string(10000, 'q'));

  ZipHelper::ExtractGZipByPath((env.Root() / "sys.tgz").string(), (env.Root() / "t1").string());
  EXPECT_EQ(ListTree(env.Root() / "t1"), tree);
  EXPECT_EQ(ReadFile(env.Root() / "t1/top.txt"), "top");

  // The same archives through streams.
  std::istringstream zipStream(ReadFile(env.Root() / "sys.zip"));
  // A separate output folder, so the files of the earlier unpacking cannot pass for this one's.
  ZipHelper::UnpackZip(zipStream, (env.Root() / "z2").string());
  EXPECT_EQ(ListTree(env.Root() / "z2"), tree);
  std::istringstream tarStream(ReadFile(env.Root() / "sys.tgz"));
  ZipHelper::ExtractGZip(tarStream, (env.Root() / "t2").string());
  EXPECT_EQ(ReadFile(env.Root() / "t2/d/e/deep.txt"), std::string(10000, 'q'));
}

TEST_F(ZipHelperTest, UnpackReplacesOldFilesAndLeavesNoTemporaries) {
  // Longer than the new content, so a file overwritten in place without being cut would show its
  // old tail.
  WriteFile(out / "a.txt", "a much longer old content");
  Unpack(Kind::Zip, Craft(Kind::Zip, {{Entry::File, "a.txt", "new"}}), out);
  EXPECT_EQ(ReadFile(out / "a.txt"), "new");
  EXPECT_EQ(ListTree(out), std::vector<std::string>{"a.txt"});
}

TEST_F(ZipHelperTest, AnEntryWhoseDataFailsIsNotWrittenAndLeavesTheEarlierFile) {
  const std::string fresh(100000, 'n');
  WriteFile(src / "first.txt", "first");
  WriteFile(src / "kept.bin", fresh);
  // "first.txt" is packed ahead of "kept.bin", so each archive has one good entry before the one
  // that fails.
  MakeStoredZips(src, "first.txt kept.bin", env.Root() / "stored.zip", fresh.substr(0, 1000));
  int status = -1;
  Shell("cd " + Quote(src) + " && tar -czf ../stored.tgz first.txt kept.bin", &status);
  ASSERT_EQ(status, 0);
  struct Case {
    const char* label;
    Kind kind;
    fs::path archive;
    rlim_t fileSizeLimit;  // RLIM_INFINITY: none
    const char* reason;
  };
  // The limit of 64 * 1024 is 65536 bytes: the 5 bytes of "first.txt" fit, the 100000 of
  // "kept.bin" do not, so the write fails part-way through the second entry.
  const std::vector<Case> cases = {
      {"zip bad CRC", Kind::Zip, env.Root() / "stored.zip-damaged", RLIM_INFINITY, "ZIP bad CRC"},
      {"zip write fails", Kind::Zip, env.Root() / "stored.zip", 64 * 1024, "File too large"},
      {"tar.gz write fails", Kind::TarGz, env.Root() / "stored.tgz", 64 * 1024, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(out);
    WriteFile(out / "kept.bin", "the earlier good copy");
    // Read before the limit is set, so the limit touches only the unpacking.
    const Vantor::Bytes archive = Vantor::ToBytes(ReadFile(c.archive));
    try {
      // Lives only inside the try block, so it is destroyed even when the unpacking throws, before
      // the checks and the next case write files.
      std::optional<FileSizeLimit> limit;
      if (c.fileSizeLimit != RLIM_INFINITY) limit.emplace(c.fileSizeLimit);
      Unpack(c.kind, archive, out);
      ADD_FAILURE() << "the failed entry was accepted";
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      // The error must name the entry that failed as well as the reason.
      EXPECT_NE(std::string(e.what()).find("'kept.bin'"), std::string::npos) << e.what();
    }
    // Compared inside EXPECT_TRUE, so a failure does not print up to 100000 bytes.
    EXPECT_TRUE(ReadFile(out / "kept.bin") == "the earlier good copy") << "the earlier copy was replaced";
    // Entries finished before the failure stay in place; an unpacking that throws is not rolled
    // back.
    EXPECT_EQ(ReadFile(out / "first.txt"), "first");
    EXPECT_EQ(ListTree(out), (std::vector<std::string>{"first.txt", "kept.bin"}));  // no temporary file left
  }
  // Intact, the same archives replace the earlier copy.
  Unpack(Kind::Zip, Vantor::ToBytes(ReadFile(env.Root() / "stored.zip")), out);
  EXPECT_TRUE(ReadFile(out / "kept.bin") == fresh);
}

TEST_F(ZipHelperTest, DefaultOutputIsTheRealPersistentFolder) {
  // The empty output path stands for the persistent folder.
  Unpack(Kind::TarGz, Craft(Kind::TarGz, {{Entry::File, "p.txt", "p"}}), "");
  EXPECT_EQ(ReadFile(Persistent() / "p.txt"), "p");
}

TEST_F(ZipHelperTest, DamagedArchivesThrow) {
  WriteFile(src / "f.txt", std::string(5000, 'z'));
  ASSERT_TRUE(ZipHelper::CreateZip((env.Root() / "ok.zip").string(), {(src / "f.txt").string()}, src.string()));
  ZipHelper::CreateGZip((env.Root() / "ok.tgz").string(), {(src / "f.txt").string()}, src.string());
  const std::string zip = ReadFile(env.Root() / "ok.zip");
  const std::string tgz = ReadFile(env.Root() / "ok.tgz");
  const Vantor::Bytes garbage = Vantor::ToBytes("this is not an archive at all, not even close");
  EXPECT_THROW(ZipHelper::UnpackZip(Vantor::ByteView(garbage), out.string()), ArchiveError);
  EXPECT_THROW(ZipHelper::ExtractGZip(Vantor::ByteView(garbage), out.string()), ArchiveError);
  // Half of a gzip stream still starts with a valid header, so the damage only shows while reading
  // on.
  const Vantor::Bytes cutTgz = Vantor::ToBytes(tgz.substr(0, tgz.size() / 2));
  EXPECT_THROW(ZipHelper::ExtractGZip(Vantor::ByteView(cutTgz), out.string()), ArchiveError);
  const Vantor::Bytes cutZip = Vantor::ToBytes(zip.substr(0, zip.size() / 2));
  EXPECT_THROW(ZipHelper::UnpackZip(Vantor::ByteView(cutZip), out.string()), ArchiveError);
  // The file may have come out whole before the damage was reached. What must not appear is
  // anything else, such as a temporary file.
  EXPECT_TRUE(ListTree(out).empty() || ListTree(out) == std::vector<std::string>{"f.txt"});
}

TEST_F(ZipHelperTest, MissingArchiveFilesAreWarnings) {
  LogCapture log;
  const std::string missing = (env.Root() / "none.zip").string();
  ZipHelper::UnpackZipByPath(missing, out.string());
  ZipHelper::ExtractGZipByPath(missing, out.string());
  // One warning from each call and no exception, unlike a damaged archive; the output folder is
  // not even created.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, missing + " file is not exists!"), 2);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(ZipHelper::OpenZipFile(missing, "x").has_value());
}

// ---- packing, read back by the system ----

TEST_F(ZipHelperTest, CreateZipNamesEntriesUnderTheRoot) {
  WriteFile(src / "d/f.txt", "deep file");
  WriteFile(src / "g.txt", "top file");
  LogCapture log;
  const std::string zip = (env.Root() / "made.zip").string();
  const std::string missing = (src / "missing.txt").string();
  // The missing file is skipped with a warning and the result is still true, since other files
  // were packed. The root is given with a trailing slash here and without one in other tests;
  // entry names must have no leading slash either way.
  ASSERT_TRUE(ZipHelper::CreateZip(zip, {(src / "d/f.txt").string(), missing, (src / "g.txt").string()},
                                   src.string() + "/"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "zip file " + missing + " not exists "), 1);
  int status = -1;
  // Lists one name per line, in the order in which the files were passed.
  EXPECT_EQ(Shell("unzip -Z1 " + zip, &status), "d/f.txt\ng.txt\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Shell("unzip -p " + zip + " d/f.txt"), "deep file");
  Shell("unzip -tq " + zip, &status);
  EXPECT_EQ(status, 0);
  for (const std::string& entry : ListTree(env.Root())) EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
}

TEST_F(ZipHelperTest, CreateZipWithoutFiles) {
  const std::string zip = (env.Root() / "empty.zip").string();
  EXPECT_FALSE(ZipHelper::CreateZip(zip, {}, src.string()));
  EXPECT_FALSE(fs::exists(zip));
  // False does not mean that no archive was made. An empty list leaves no file, but a list with
  // only missing files leaves a valid archive without entries, which the unpacking below must
  // accept.
  EXPECT_FALSE(ZipHelper::CreateZip(zip, {(src / "missing.txt").string()}, src.string()));
  ASSERT_TRUE(fs::exists(zip));  // made, with no entries
  Unpack(Kind::Zip, Vantor::ToBytes(ReadFile(zip)), out);
  EXPECT_TRUE(ListTree(out).empty());
}

TEST_F(ZipHelperTest, CreateGZipWritesFolderEntriesBeforeEachFile) {
  WriteFile(src / "d/e/file1", "one");
  WriteFile(src / "d/e/file2", "two");
  const std::string tgz = (env.Root() / "made.tgz").string();
  ZipHelper::CreateGZip(tgz, {(src / "d/e/file1").string(), (src / "d/e/file2").string()}, src.string());
  int status = -1;
  // The parent folders are written again for each file, not once per archive, so "d/" and "d/e/"
  // appear twice for two files.
  EXPECT_EQ(Shell("tar -tzf " + tgz, &status), "d/\nd/e/\nd/e/file1\nd/\nd/e/\nd/e/file2\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Shell("tar -xzOf " + tgz + " d/e/file2"), "two");
}

TEST_F(ZipHelperTest, CreateGZipWithAMissingFileThrowsAndMakesNoArchive) {
  WriteFile(env.Root() / "made.tgz", "earlier archive");
  // Unlike CreateZip, which skips a missing file, this throws, and an archive already at the
  // target must survive.
  EXPECT_THROW(ZipHelper::CreateGZip((env.Root() / "made.tgz").string(), {(src / "missing").string()}, src.string()),
               fs::filesystem_error);
  EXPECT_EQ(ReadFile(env.Root() / "made.tgz"), "earlier archive");
}

TEST_F(ZipHelperTest, RoundTripsThroughOurOwnUnpacking) {
  const std::string name = "\xE9\x85\x8D\xE7\xBD\xAE/\xE8\xA1\xA8.txt";  // non-ASCII folder and file
  WriteFile(src / name, "data");
  // The explicit length keeps the leading zero byte, which would otherwise end the literal and
  // leave the file empty.
  WriteFile(src / "bin.dat", std::string("\0\x01\xFF", 3));
  const std::vector<std::string> files = {(src / name).string(), (src / "bin.dat").string()};
  ASSERT_TRUE(ZipHelper::CreateZip((env.Root() / "r.zip").string(), files, src.string()));
  ZipHelper::CreateGZip((env.Root() / "r.tgz").string(), files, src.string());
  ZipHelper::UnpackZipByPath((env.Root() / "r.zip").string(), (env.Root() / "rz").string());
  ZipHelper::ExtractGZipByPath((env.Root() / "r.tgz").string(), (env.Root() / "rt").string());
  for (const char* folder : {"rz", "rt"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(ReadFile(env.Root() / folder / name), "data");
    EXPECT_EQ(ReadFile(env.Root() / folder / "bin.dat"), std::string("\0\x01\xFF", 3));
  }
}

TEST_F(ZipHelperTest, DefaultRootIsTheRealAppContentFolder) {
  const fs::path content(Vantor::Utils::CUtils::realStreamingAssetsPath());
  WriteFile(content / "cfg/a.txt", "a");
  const std::string zip = (env.Root() / "default.zip").string();
  // With an empty root, names are taken relative to the app content folder, so only "cfg/a.txt"
  // remains of the full path.
  ASSERT_TRUE(ZipHelper::CreateZip(zip, {(content / "cfg/a.txt").string()}, ""));
  EXPECT_EQ(Shell("unzip -Z1 " + zip), "cfg/a.txt\n");
}

}  // namespace
