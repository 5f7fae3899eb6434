// The bundle index's names: the case-insensitive hash agrees with the equality for every byte, and
// the name index finds every name it was given, in any case, across its growth.
#include <gtest/gtest.h>

#include <string>

#include "loader/file_manifest.h"
#include "loader/name_index.h"

namespace loader_test {
namespace {

using Vantor::Update::NameEqual;
using Vantor::Update::NameHash;
using Vantor::Update::NameIndex;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every byte value at every place of a word and of the short tail after it: a name and its upper-case
// form hash alike, and a name and the same name with that byte's case bit flipped hash alike exactly
// when the two are equal.
TEST(NameHashTest, AgreesWithTheCaseInsensitiveEqualityForEveryByte) {
  for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 19u}) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int b = 0; b < 256; ++b) {
        std::string name(length, 'q');
        name[at] = static_cast<char>(b);
        std::string upper = name;
        for (char& c : upper) c = UpperAscii(c);
        ASSERT_EQ(NameHash{}(name), NameHash{}(upper)) << "byte " << b << " at " << at << " of " << length;
        std::string flipped = name;
        flipped[at] = static_cast<char>(b ^ 0x20);
        ASSERT_EQ(NameEqual{}(name, flipped), NameHash{}(name) == NameHash{}(flipped))
            << "byte " << b << " at " << at << " of " << length;
      }
    }
  }
}

TEST(NameIndexTest, FindsEveryNameInAnyCaseAcrossGrowth) {
  NameIndex index;
  EXPECT_EQ(index.Find("anything"), NameIndex::npos);
  constexpr std::size_t kNames = 5000;
  auto name = [](std::size_t i) { return "bundles/Ui/" + std::to_string(i) + ".u3d"; };
  for (std::size_t i = 0; i < kNames; ++i) {
    auto [position, added] = index.TryEmplace(name(i), i * 3);
    ASSERT_TRUE(added) << name(i);
    ASSERT_EQ(*position, i * 3);
  }
  EXPECT_EQ(index.Size(), kNames);
  for (std::size_t i = 0; i < kNames; ++i) {
    std::string upper = name(i);
    for (char& c : upper) c = UpperAscii(c);
    ASSERT_EQ(index.Find(upper), i * 3) << upper;
  }
  EXPECT_EQ(index.Find("bundles/ui/5000.u3d"), NameIndex::npos);
  EXPECT_EQ(index.Find("bundles/ui/1.u3"), NameIndex::npos);
  EXPECT_EQ(index.Find(""), NameIndex::npos);

  // A name already there keeps its place, which the caller may change.
  auto [position, added] = index.TryEmplace("BUNDLES/UI/42.U3D", 7);
  EXPECT_FALSE(added);
  EXPECT_EQ(*position, 42u * 3);
  *position = 7;
  EXPECT_EQ(index.Find("bundles/ui/42.u3d"), 7u);
  EXPECT_EQ(index.Size(), kNames);

  index.Reserve(4 * kNames);  // growing keeps every name
  EXPECT_EQ(index.Find("bundles/ui/4999.u3d"), 4999u * 3);

  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Find("bundles/ui/1.u3d"), NameIndex::npos);
  EXPECT_TRUE(index.TryEmplace("", 0).second);  // an empty name is a name like any other
  EXPECT_EQ(index.Find(""), 0u);
}

}  // namespace
}  // namespace loader_test
