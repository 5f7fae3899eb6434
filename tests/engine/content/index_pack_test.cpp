// The index mode of the packer: entries with the CRC-32 and size of each file as it lies on disk,
// bands, declared dependencies and variant names, and the checks that keep an index consistent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/bundle_file.h"
#include "engine/content/bundle_writer.h"
#include "index_packer.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Builds small bundles in a temporary folder, scans them into index entries, then writes an index
// bundle and decodes it again. Write puts real files on disk, so the sizes and checksums compared
// here come from the bytes a scan reads. The first test follows one good folder from scan to
// stored index; the second sets up one inconsistency at a time and expects a throw. Order matters
// within a test, because each scan sees whatever the folder holds at that moment.
class IndexPackTest : public ::testing::Test {
 protected:
  // The name serves both as the bundle's own name and as its path below the folder, so
  // "ui/atlas.u3d.hd" lands in a subfolder.
  void Write(const std::string& name, std::vector<std::string> deps, const std::string& text) {
    BundleWriter w(name);
    for (auto& d : deps) w.AddDependency(d);
    w.AddAsset(AssetType::Text, "t", {text.begin(), text.end()});
    w.WriteFile(dir_ / name);
  }
  vantor_test::TempFolder dir_{"vantor_index_"};
};

TEST_F(IndexPackTest, EntriesCarryCrcSizeBandDependenciesAndVariants) {
  Write("base.u3d", {}, "base");
  Write("ui/atlas.u3d.hd", {"base.u3d"}, "hd");
  Write("ui/atlas.u3d.sd", {"base.u3d"}, "sd");
  vantor_pack::IndexOptions options;
  options.appNumVersion = 5;
  options.bands = {{"ui/atlas.u3d.hd", 300000}};
  auto entries = vantor_pack::ScanBundles(dir_.Path(), options);
  ASSERT_EQ(entries.size(), 3u);
  // The fixed positions used from here on rely on the scan returning entries sorted by name.
  EXPECT_EQ(entries[0].abName, "base.u3d");
  EXPECT_EQ(entries[1].abName, "ui/atlas.u3d.hd");
  EXPECT_EQ(entries[1].priority, 300000);
  EXPECT_EQ(entries[2].priority, 0);
  EXPECT_EQ(entries[1].dependencies, std::vector<std::string>{"base.u3d"});
  EXPECT_EQ(entries[0].size, fs::file_size(dir_ / "base.u3d"));
  std::ifstream in(dir_ / "base.u3d", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // CRC-32 computed independently (bitwise, reflected 0xEDB88320).
  std::uint32_t crc = 0xFFFFFFFFu;
  for (auto b : bytes) {
    crc ^= b;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in for set bits without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  EXPECT_EQ(entries[0].crc32, ~crc);

  ContentValue value = vantor_pack::IndexValue(entries, options);
  EXPECT_EQ(*value.Find("type")->AsText(), "Vantor.Update.FileManifest");
  const ContentValue* fields = value.Find("fields");
  const auto& variants = *fields->Find("allAssetBundlesWithVariant")->AsList();
  // base.u3d has no variant suffix, so two of the three entries are listed.
  ASSERT_EQ(variants.size(), 2u);
  EXPECT_EQ(*variants[0].AsText(), "ui/atlas.u3d.hd");
  EXPECT_EQ(*fields->Find("appNumVersion")->AsInt(), 5);

  options.crc32 = 1234;
  vantor_pack::WriteIndexBundle(entries, options, dir_ / "filemanifest.u3d");
  BundleFile index = BundleFile::FromFile(dir_ / "filemanifest.u3d");
  ContentValue stored = DecodeContentValue(index.Payload(*index.Find("filemanifest")), "index");
  EXPECT_EQ(*stored.Find("fields")->Find("crc32")->AsInt(), 1234);
  EXPECT_EQ(vantor_pack::ScanBundles(dir_.Path(), {}).size(), 3u);  // the index itself is left out
}

TEST_F(IndexPackTest, InconsistentFoldersAreRefused) {
  Write("a.u3d", {"missing.u3d"}, "a");
  EXPECT_THROW(vantor_pack::ScanBundles(dir_.Path(), {}), std::runtime_error);
  // Without this the missing dependency would still throw and hide the band check.
  fs::remove(dir_ / "a.u3d");
  Write("a.u3d", {}, "a");
  vantor_pack::IndexOptions options;
  options.bands = {{"nope.u3d", 256}};
  EXPECT_THROW(vantor_pack::ScanBundles(dir_.Path(), options), std::runtime_error);
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // scan.
  std::ofstream(dir_ / "junk.u3d") << "junk";
  EXPECT_THROW(vantor_pack::ScanBundles(dir_.Path(), {}), std::runtime_error);
}

}  // namespace
