// The content-name rules of CUtils: path analysis, hashed names, base names, joins and query rules.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"

namespace {

using Vantor::Cryptograph::CryptographHelper;
using Vantor::Utils::CUtils;
using Vantor::Utils::PathNameParts;

// Pins the text rules of CUtils with tables of inputs and expected results. The tables cover
// AnalysePathName's offsets, the calls that hash, cut, join or extend a content name, and the
// rules for URLs and load paths. Hashed names are expected as Md5 of the name part, worked out
// while the test runs, whereas kPlatform is a fixed text that platformFloder must return and that
// the bundle-key and load-path cases build into their inputs. The tests share no changing state,
// so they can run in any order.
constexpr std::string_view kPlatform = "c31b32364ce19ca8fcd150a417ecce58";

std::string Md5(std::string_view text) { return CryptographHelper::Md5String(text); }

TEST(CUtilsNames, PlatformFolderIsMd5OfAndroid) {
  EXPECT_EQ(CUtils::platformFloder(), kPlatform);
  EXPECT_EQ(CUtils::GetPlatformFolderForAssetBundles(), "android");
}

TEST(CUtilsNames, AnalysePathName) {
  struct Case {
    std::string_view path;
    PathNameParts parts;
  };
  // In "ui/a.u3d?v=1" the name starts at 3 and is 1 long, the dot is at 4, and the suffix length
  // of 4 counts the dot but not the query. With several dots the name ends at the first one and
  // dotIndex is the last, so "x/a.u3d.hd" has its dot at 7 and a suffix of 3. Without a dot,
  // dotIndex is the length of the whole text, query included: 9 for "a/b?x?y.z".
  const Case cases[] = {
      {"ui/a.u3d?v=1", {3, 1, 4, 4}},
      {"x/a.u3d.hd", {2, 1, 7, 3}},
      {"abc", {0, 3, 3, 0}},
      {"", {0, 0, 0, 0}},
      {"folder/", {7, 0, 7, 0}},
      {".u3d", {0, 0, 0, 4}},
      {"a\\b.c", {2, 1, 3, 2}},
      {"a/b.u3d?v=1.2", {2, 1, 3, 4}},     // dots in the query do not count
      {"a/b?x?y.z", {2, 1, 9, 0}},         // the leftmost '?' after the separator ends the name
      {"q?a/b.c", {4, 1, 5, 2}},           // a '?' before the last separator is part of the folders
      {"a.b.c.d", {0, 1, 5, 2}},
      {"?x.y", {0, 0, 4, 0}},
  };
  for (const Case& c : cases) {
    const PathNameParts p = CUtils::AnalysePathName(c.path);
    EXPECT_EQ(p.fileIndex, c.parts.fileIndex) << c.path;
    EXPECT_EQ(p.fileLen, c.parts.fileLen) << c.path;
    EXPECT_EQ(p.dotIndex, c.parts.dotIndex) << c.path;
    EXPECT_EQ(p.suffixLen, c.parts.suffixLen) << c.path;
  }
}

TEST(CUtilsNames, GetRightFileName) {
  struct Case {
    std::string_view input;
    // Owned text, because these values are joined at run time and a view of the temporary would
    // dangle; the inputs are literals.
    std::string expected;
  };
  // Only the part from the last separator to the first dot or '?' is hashed. An empty name is not
  // hashed at all, so ".u3d" and "folder/" come back unchanged.
  const Case cases[] = {
      {"", ""},
      {"main.u3d", Md5("main") + ".u3d"},
      {"Font/Arial.u3d.hd", "Font/" + Md5("Arial") + ".u3d.hd"},
      {"a/b.c?x", "a/" + Md5("b") + ".c?x"},
      {"a/b?x.y", "a/" + Md5("b") + "?x.y"},
      {"win\\path\\name.bytes", "win\\path\\" + Md5("name") + ".bytes"},
      {"noext", Md5("noext")},
      {".u3d", ".u3d"},
      {"folder/", "folder/"},
      {"ui/ \xC3\xA9t\xC3\xA9.u3d", "ui/" + Md5(" \xC3\xA9t\xC3\xA9") + ".u3d"},  // UTF-8 bytes as given
  };
  for (const Case& c : cases) EXPECT_EQ(CUtils::GetRightFileName(c.input), c.expected) << c.input;
  // Case is kept: 'A' and 'a' name different files.
  EXPECT_NE(CUtils::GetRightFileName("A.u3d"), CUtils::GetRightFileName("a.u3d"));
}

TEST(CUtilsNames, GetRightFileNameFromManyThreads) {
  // No shared builder: concurrent callers never see each other's text.
  std::vector<std::thread> threads;
  // Each thread writes only its own int, so the counters need no lock, and they are read after the
  // joins.
  std::vector<int> wrong(6, 0);
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t, &wrong] {
      const std::string name = "bundle" + std::to_string(t);
      const std::string expected = "ui/" + Md5(name) + ".u3d?v=" + std::to_string(t);
      for (int i = 0; i < 2000; ++i) {
        if (CUtils::GetRightFileName("ui/" + name + ".u3d?v=" + std::to_string(t)) != expected) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

TEST(CUtilsNames, NameSuffixAndBaseName) {
  struct Case {
    std::string_view input;
    std::string_view name, suffix, base;
  };
  // The suffix here has no dot, unlike suffixLen. The base name drops the query and then the last
  // extension, unless that is exactly ".u3d": "x/a.u3d.hd" becomes "x/a.u3d", which stays as it
  // is.
  const Case cases[] = {
      {"", "", "", ""},
      {"x/a.u3d.hd", "a", "hd", "x/a.u3d"},
      {"x/a.u3d", "a", "u3d", "x/a.u3d"},
      {"x/a.hd", "a", "hd", "x/a"},
      {"a/b.u3d?v=1.2", "b", "u3d", "a/b.u3d"},
      {"a/b.c.u3d", "b", "u3d", "a/b.c.u3d"},
      {"a/b.c.hd", "b", "hd", "a/b.c"},
      {"a/b.U3D", "b", "U3D", "a/b"},  // the bundle extension is matched exactly
      {"a/b", "b", "", "a/b"},
      {"a/b.", "b", "", "a/b."},     // a bare dot is no extension
      {"folder/", "", "", "folder/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CUtils::GetAssetName(c.input), c.name) << c.input;
    EXPECT_EQ(CUtils::GetSuffix(c.input), c.suffix) << c.input;
    EXPECT_EQ(CUtils::GetBaseName(c.input), c.base) << c.input;
  }
}

TEST(CUtilsNames, PathCombine) {
  struct Case {
    std::string_view a, b, joined;
  };
  // At most one separator is taken from each side of the joint, so "a" and "//b" keep two slashes.
  // A ':' ending the first part joins without a slash, while one starting the second part gives
  // way to '/'.
  const Case cases[] = {
      {"a/", "/b", "a/b"}, {"a", "//b", "a//b"}, {"", "b", "b"},       {"a", "", "a"},     {"", "", ""},
      {"a", "b", "a/b"},   {"a:", "b", "a:b"},   {"a\\", "\\b", "a\\b"}, {"a", ":b", "a/b"}, {"a/", "b/", "a/b/"},
  };
  for (const Case& c : cases) EXPECT_EQ(CUtils::PathCombine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(CUtilsNames, GetAssetBundleName) {
  const std::string pf(kPlatform);
  struct Case {
    std::string input;
    std::string key;
  };
  const Case cases[] = {
      {"", ""},
      {"/data/" + pf + "/ui/a.u3d?x=1", "ui/a.u3d"},
      {"file:///data/" + pf + "/ui/a.u3d", "ui/a.u3d"},
      {"ui/a.u3d", "ui/a.u3d"},
      {"x?y", "x"},
      {"?y", ""},
      {"/data/" + pf + "/?x", ""},
      // The platform folder only inside the query names no bundle.
      {"http://host/ui/a.u3d?from=" + pf + "/x", ""},
      {"/data/" + pf, "/data/" + pf},  // nothing after the folder: the whole text
  };
  for (const Case& c : cases) EXPECT_EQ(CUtils::GetAssetBundleName(c.input), c.key) << c.input;
}

TEST(CUtilsNames, InsertAndUrlRules) {
  // The text goes in where the name ends, before the extension or the query.
  EXPECT_EQ(CUtils::InsertAssetBundleName("ui/a.u3d", "_x"), "ui/a_x.u3d");
  EXPECT_EQ(CUtils::InsertAssetBundleName("ui/a?q=1", "_x"), "ui/a_x?q=1");
  EXPECT_EQ(CUtils::InsertAssetBundleName(".u3d", "_x"), ".u3d_x");  // no name part: at the end
  EXPECT_EQ(CUtils::InsertAssetBundleName("", "_x"), "_x");

  EXPECT_EQ(CUtils::CheckWWWUrl("/sdcard/a"), "file:////sdcard/a");
  EXPECT_EQ(CUtils::CheckWWWUrl("http://h/a"), "http://h/a");
  EXPECT_EQ(CUtils::CheckWWWUrl("jar:file:///x!/assets/a"), "jar:file:///x!/assets/a");

  EXPECT_EQ(CUtils::GetAndroidABLoadPath("jar:file:///data/app/base.apk!/assets/" + std::string(kPlatform) + "/a.u3d"),
            "/data/app/base.apk!assets/" + std::string(kPlatform) + "/a.u3d");
  // Each occurrence of the prefix and of "!/assets" is rewritten, not just the first.
  EXPECT_EQ(CUtils::GetAndroidABLoadPath("jar:file://jar:file://a!/assets!/assets"), "a!assets!assets");

  EXPECT_EQ(CUtils::GetAssetPath(""), kPlatform);
  EXPECT_EQ(CUtils::GetAssetPath("ui/a.u3d"), std::string(kPlatform) + "/ui/a.u3d");
  EXPECT_EQ(CUtils::GetUDKey("http://a/b"), "aHR0cDovL2EvYg==");
}

}  // namespace
