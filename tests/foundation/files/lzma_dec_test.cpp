// The 7z decoder stand-in: archives made by the system's 7z and by libarchive come out whole, with
// progress that ends at the declared sizes; hostile and damaged archives fail with their code and
// write nothing outside the output folder.

#include "foundation/files/lzma_dec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../test_support.h"
#include "test_support/crafted_archive.h"

namespace {

using namespace foundation_test;
using Entry = vantor_test::CraftedEntry;
using vantor_test::ArchiveFormat;
using vantor_test::CraftArchive;

class LzmaDecTest : public ::testing::Test {
 protected:
  TempFolder root{"vantor-lzma-"};
  fs::path src = root / "src";
  fs::path out = root / "out";
  fs::path outside = root / "outside";

  // A 7z of src made by the system's 7z ("-mx0": stored, so tests can find file bytes in it).
  fs::path SystemSevenZip(const std::string& name, const std::string& level) {
    const fs::path archive = root / name;
    int status = -1;
    Shell("cd " + Quote(src) + " && 7z a -bd -bso0 " + level + " " + Quote(archive) + " . >/dev/null", &status);
    EXPECT_EQ(status, 0);
    return archive;
  }
};

// A 7z whose encoded header gives its coder a properties field of `bytes` bytes, in a header that
// claims to be long enough for it. libarchive asks for a read-ahead buffer of that size before it
// finds the file too short; 256 TiB is refused by every allocator, so the decode must fail on it.
std::string ArchiveAnnouncingCoderProperties(std::uint64_t bytes) {
  auto le = [](std::uint64_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
    return out;
  };
  const std::string start = std::string("7z\xbc\xaf\x27\x1c\x00\x03", 8) + le(0, 4)  // start header CRC: not read
                            + le(1, 8) + le(std::uint64_t{1} << 62, 8) + le(0, 4);      // header at 1, its length, CRC
  const std::string packedByte(1, '\0');
  // Encoded header: pack info (at 0, one stream of 1 byte), one folder of one coder with properties.
  const std::string header = std::string("\x17\x06\x00\x01\x09\x01\x00\x07\x0b\x01\x00\x01\x21\x21\xff", 15) +
                             le(bytes, 8) + std::string(8, '\0');
  return start + packedByte + header;
}

TEST_F(LzmaDecTest, ArchivesComeOutWholeWithProgressAtTheDeclaredSizes) {
  WriteFile(src / "a.txt", "alpha");
  WriteFile(src / "d/e/b.bin", std::string(70000, 'b'));
  WriteFile(src / "empty.txt", "");
  WriteFile(src / "名字.txt", "utf-8 name");
  const std::int64_t declared = 5 + 70000 + 0 + 10;
  struct Case {
    const char* label;
    fs::path archive;
  };
  const std::vector<Case> cases = {
      {"system 7z, stored", SystemSevenZip("stored.7z", "-mx0")},
      {"system 7z, LZMA2 level 1", SystemSevenZip("fast.7z", "-mx1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(out);
    const LzmaDec::DecodeResult result = LzmaDec::Decode7z(c.archive.string(), out.string());
    EXPECT_TRUE(result.ok()) << result.text;
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(ListTree(out), (std::vector<std::string>{"a.txt", "d", "d/e", "d/e/b.bin", "empty.txt", "名字.txt"}));
    EXPECT_EQ(ReadFile(out / "d/e/b.bin"), std::string(70000, 'b'));
    EXPECT_EQ(ReadFile(out / "名字.txt"), "utf-8 name");
    std::int64_t total = -1, current = -1;
    LzmaDec::GetDecodeProgress(total, current);
    EXPECT_EQ(total, declared);
    EXPECT_EQ(current, declared);
  }
}

TEST_F(LzmaDecTest, ProgressReadFromAnotherThreadGrowsAndNeverPassesTheTotal) {
  for (int i = 0; i < 40; ++i) WriteFile(src / ("f" + std::to_string(i) + ".bin"), std::string(50000, char('a' + i % 26)));
  const fs::path archive = SystemSevenZip("many.7z", "-mx1");
  std::atomic<bool> done{false};
  std::atomic<bool> sawPastTotal{false}, sawShrink{false};
  std::thread reader([&] {
    std::int64_t last = 0;
    while (!done.load()) {
      std::int64_t total = 0, current = 0;
      LzmaDec::GetDecodeProgress(total, current);
      if (current > total) sawPastTotal = true;
      if (total == 40 * 50000 && current < last) sawShrink = true;
      if (total == 40 * 50000) last = current;
    }
  });
  const LzmaDec::DecodeResult result = LzmaDec::Decode7z(archive.string(), out.string());
  done = true;
  reader.join();
  EXPECT_TRUE(result.ok()) << result.text;
  EXPECT_FALSE(sawPastTotal.load());
  EXPECT_FALSE(sawShrink.load());
}

TEST_F(LzmaDecTest, HostileArchivesFailAndWriteNothingOutside) {
  fs::create_directories(outside);
  struct Case {
    const char* label;
    std::vector<Entry> entries;  // "@" stands for the outside folder's absolute path
  };
  const std::vector<Case> cases = {
      {"dot-dot name", {{Entry::File, "ok.txt", "ok"}, {Entry::File, "../outside/x.txt", "evil"}}},
      {"nested dot-dot", {{Entry::File, "a/../../outside/x.txt", "evil"}}},
      {"absolute name", {{Entry::File, "@/abs.txt", "evil"}}},
      {"symlink then a file through it", {{Entry::Symlink, "lnk", "@"}, {Entry::File, "lnk/evil.txt", "evil"}}},
      {"relative symlink", {{Entry::Symlink, "up", "../outside"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(out);
    std::vector<Entry> entries = c.entries;
    for (Entry& e : entries)
      for (std::string* text : {&e.name, &e.data})
        for (std::size_t at = text->find('@'); at != std::string::npos; at = text->find('@'))
          text->replace(at, 1, outside.string());
    WriteFile(root / "hostile.7z", CraftArchive(ArchiveFormat::SevenZip, entries));
    const LzmaDec::DecodeResult result = LzmaDec::Decode7z((root / "hostile.7z").string(), out.string());
    EXPECT_EQ(result.code, LzmaDec::kDecodeRefusedEntry) << result.text;
    EXPECT_NE(result.text.find("refused the archive entry"), std::string::npos) << result.text;
    EXPECT_TRUE(ListTree(outside).empty()) << "written outside";
    for (const std::string& entry : ListTree(out)) EXPECT_NE(entry, "lnk") << "a link was made";
  }
  // A folder of the output that is a link on disk is not written through either.
  fs::remove_all(out);
  fs::create_directories(out);
  fs::create_directory_symlink(outside, out / "d");
  WriteFile(root / "through.7z", CraftArchive(ArchiveFormat::SevenZip, {{Entry::File, "d/x.txt", "evil"}}));
  EXPECT_EQ(LzmaDec::Decode7z((root / "through.7z").string(), out.string()).code, LzmaDec::kDecodeRefusedEntry);
  EXPECT_TRUE(ListTree(outside).empty());
}

TEST_F(LzmaDecTest, DamagedMissingAndUnwritableArchivesFailWithTheirCode) {
  WriteFile(src / "first.txt", "first");
  WriteFile(src / "kept.txt", std::string(3000, 'k') + "end of kept");
  const fs::path good = SystemSevenZip("good.7z", "-mx0");
  std::string bytes = ReadFile(good);
  const std::size_t at = bytes.find(std::string(100, 'k'));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 50] ^= 0x20;
  WriteFile(root / "bad-crc.7z", bytes);
  const std::string whole = ReadFile(good);
  WriteFile(root / "cut.7z", whole.substr(0, whole.size() / 2));
  WriteFile(root / "garbage.7z", "this is not an archive at all, not even close");
  WriteFile(root / "big.7z", CraftArchive(ArchiveFormat::SevenZip, {{Entry::File, "big.bin", std::string(200000, 'x')}}));
  WriteFile(root / "field-256t.7z", ArchiveAnnouncingCoderProperties(std::uint64_t{1} << 48));
  struct Case {
    const char* label;
    fs::path archive;
    rlim_t fileSizeLimit;  // RLIM_INFINITY: none
    int code;
    const char* inText;
  };
  const std::vector<Case> cases = {
      {"bad CRC (a reader warning)", root / "bad-crc.7z", RLIM_INFINITY, LzmaDec::kDecodeBadArchive, "bad CRC"},
      {"cut in half", root / "cut.7z", RLIM_INFINITY, LzmaDec::kDecodeBadArchive, "cannot"},
      {"not an archive", root / "garbage.7z", RLIM_INFINITY, LzmaDec::kDecodeBadArchive, "cannot"},
      {"a header field of 256 TiB", root / "field-256t.7z", RLIM_INFINITY, LzmaDec::kDecodeBadArchive, "cannot read"},
      {"missing", root / "none.7z", RLIM_INFINITY, LzmaDec::kDecodeNoArchive, "no archive at"},
      {"a write fails", root / "big.7z", 64 * 1024, LzmaDec::kDecodeWriteFailed, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(out);
    LzmaDec::DecodeResult result;
    {
      std::optional<FileSizeLimit> limit;
      if (c.fileSizeLimit != RLIM_INFINITY) limit.emplace(c.fileSizeLimit);
      result = LzmaDec::Decode7z(c.archive.string(), out.string());
    }
    EXPECT_EQ(result.code, c.code) << result.text;
    EXPECT_NE(result.text.find(c.inText), std::string::npos) << result.text;
    for (const std::string& entry : ListTree(out)) {
      EXPECT_NE(entry, "kept.txt") << "a damaged file was written";
      EXPECT_NE(entry, "big.bin") << "a failed file was left";
      EXPECT_EQ(entry.find(".unpacking"), std::string::npos) << "a temporary file was left";
    }
  }
}

TEST_F(LzmaDecTest, ARaisedStopEndsTheDecode) {
  WriteFile(src / "a.bin", std::string(100000, 'a'));
  const fs::path archive = SystemSevenZip("a.7z", "-mx1");
  const std::atomic<bool> stop{true};
  const LzmaDec::DecodeResult result = LzmaDec::Decode7z(archive.string(), out.string(), &stop);
  EXPECT_EQ(result.code, LzmaDec::kDecodeStopped) << result.text;
  EXPECT_FALSE(fs::exists(out / "a.bin"));
}

}  // namespace
