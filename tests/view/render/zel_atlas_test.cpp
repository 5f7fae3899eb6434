// The atlas's animation tree and direction blocks.

#include <gtest/gtest.h>

#include "zel_test_support.h"

namespace zel_test {
namespace {

using Vantor::View::ZelAnimInfo;

struct DirCase {
  std::vector<int> dirs;
  int dir;
  int startIndex;
};

TEST(ZelAnimInfoTest, SetDirPicksTheBlockOfTheDirectionOrTheNearestAroundTheCircle) {
  const DirCase cases[] = {
      {{0, 2, 4, 6}, 2, 16},  // blocks of 6 from 10: exact block 1
      {{0, 2, 4, 6}, 1, 10},  // 1 from 0 and from 2: the first listed
      {{0, 2, 4, 6}, 7, 10},  // 7 and 0 are neighbours; tie with 6, 0 comes first
      {{0, 2, 4, 6}, 5, 22},  // tie between 4 and 6: 4
      {{4, 0}, 2, 10},        // 2 away from both: the first listed block
      {{}, 3, 10},            // no blocks: the whole animation for every direction
  };
  for (const auto& c : cases) {
    ZelAnimInfo info(Anim("walk", 10, 24, c.dirs));
    info.SetDir(c.dir);
    EXPECT_EQ(info.startIndex, c.startIndex) << "dirs " << c.dirs.size() << " dir " << c.dir;
    EXPECT_EQ(info.length, c.dirs.empty() ? 24 : 24 / static_cast<int>(c.dirs.size()));
  }
}

TEST(ZelAtlasTest, LooksActionPathsUpInTheTree) {
  auto atlas = MakeAtlas(4, {Anim("a/b", 0, 2), Anim("x/y", 0, 1), Anim("x/y", 2, 2), Anim("x", 3, 1)});
  EXPECT_EQ(atlas->GetAnimInfo({"a"}), nullptr);  // an inner node without an animation of its own
  ASSERT_NE(atlas->GetAnimInfo({"a", "b"}), nullptr);
  EXPECT_EQ(atlas->GetAnimInfo({"x", "y"})->info->start, 2);  // the later entry wins
  ASSERT_NE(atlas->GetAnimInfo({"x"}), nullptr);              // a node with both an animation and children
  EXPECT_EQ(atlas->GetAnimInfo({"x"})->info->start, 3);
  EXPECT_EQ(atlas->GetAnimInfo({}), nullptr);  // an empty path finds nothing
  EXPECT_EQ(atlas->GetAnimInfo({"a", "b", "c"}), nullptr);
  EXPECT_EQ(atlas->GetAnimInfo({"nope"}), nullptr);

  // Built once: entries added after Init are not seen.
  atlas->anims.push_back(Anim("a", 1, 1));
  atlas->Init();
  EXPECT_EQ(atlas->GetAnimInfo({"a"}), nullptr);
}

TEST(ZelAtlasTest, SharesOneRecordPerAnimationAndChecksFrameIndices) {
  auto atlas = MakeAtlas(3, {Anim("walk", 0, 3)});
  EXPECT_EQ(atlas->GetAnimInfo({"walk"}), atlas->GetAnimInfo({"walk"}));
  EXPECT_NE(atlas->GetData(2), nullptr);
  EXPECT_EQ(atlas->GetData(3), nullptr);
  EXPECT_EQ(atlas->GetData(-1), nullptr);
}

TEST(ZelAtlasTest, SortOrdersFramesByNameWithNumbersByValue) {
  auto atlas = MakeAtlas(0);
  for (const char* n : {"walk/10", "walk/2", "run/1", "walk/1"}) {
    auto d = std::make_shared<ZelAtlasSpriteData>();
    d->name = n;
    atlas->datas.push_back(d);
  }
  atlas->Sort();
  std::vector<std::string> names;
  for (const auto& d : atlas->datas) names.push_back(d->name);
  EXPECT_EQ(names, (std::vector<std::string>{"run/1", "walk/1", "walk/2", "walk/10"}));
}

}  // namespace
}  // namespace zel_test
