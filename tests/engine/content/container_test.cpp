// The container and the value codec on their own: round trips, and every kind of damage a file can
// carry (cut short at any point, fields corrupted) giving a ContentError, never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/content/asset_data.h"
#include "engine/content/bundle_file.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_error.h"
#include "engine/content/content_value.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Copies the characters of the view, so a literal's closing zero byte is left out: Bytes("abc")
// has 3 elements.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Builds the bundle that several tests below read or damage. "Readme" and "readme" differ only in
// case, yet both are accepted because their types differ; the lookup checks depend on that pair
// and on the Text one being added first.
std::vector<std::uint8_t> SampleBundle() {
  BundleWriter w("ui/main.u3d");
  w.AddDependency("shared.u3d");
  w.AddDependency("fonts.u3d");
  w.AddDependency("shared.u3d");  // dropped
  w.AddAsset(AssetType::Text, "Readme", Bytes("hello"));
  w.AddAsset(AssetType::Bytes, "blob", {0, 1, 2});
  w.AddAsset(AssetType::Bytes, "readme", Bytes("same name, other kind"));
  return w.Build();
}

TEST(ContentContainer, RoundTripKeepsNameDependenciesAndPayloads) {
  BundleFile f = BundleFile::FromBytes(SampleBundle(), "sample");
  EXPECT_EQ(f.Name(), "ui/main.u3d");
  // The repeated shared.u3d is gone and the others keep the order in which they were first added.
  EXPECT_EQ(f.Dependencies(), (std::vector<std::string>{"shared.u3d", "fonts.u3d"}));
  ASSERT_EQ(f.Entries().size(), 3u);
  const BundleEntry* text = f.Find("README", AssetType::Text);  // names ignore ASCII case
  ASSERT_NE(text, nullptr);
  auto payload = f.Payload(*text);
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "hello");
  // AssetType::Any matches both the Text and the Bytes entry, so this fixes the rule for a tie:
  // the entry added first wins. Comparing pointers shows that it is the same entry as above and
  // not an equal one.
  EXPECT_EQ(f.Find("readme", AssetType::Any), text);  // first of that name
  EXPECT_EQ(f.Find("readme", AssetType::Bytes)->type, AssetType::Bytes);
  EXPECT_EQ(f.Find("readme", AssetType::Texture), nullptr);
  EXPECT_EQ(f.Find("missing"), nullptr);
}

// A name is taken once per type, ignoring ASCII case, so "A" collides with "a" as long as both are
// Text. Any serves lookups and cannot be stored as an entry's own type. These mistakes of the
// caller throw std::invalid_argument, while bad bytes met on reading throw ContentError.
TEST(ContentContainer, WriterRefusesUnusableAssets) {
  BundleWriter w("x.u3d");
  w.AddAsset(AssetType::Text, "a", {});
  EXPECT_THROW(w.AddAsset(AssetType::Text, "A", {}), std::invalid_argument);
  EXPECT_THROW(w.AddAsset(AssetType::Any, "b", {}), std::invalid_argument);
  EXPECT_THROW(w.AddAsset(AssetType::Text, "", {}), std::invalid_argument);
}

// Every cut point of a bundle fails with a ContentError (and says "truncated" except where the cut
// leaves a complete but then inconsistent table).
TEST(ContentContainer, EveryTruncationIsAClearError) {
  std::vector<std::uint8_t> full = SampleBundle();
  // Runs from 0, an empty file, to one byte short of the full size; the full size is left out
  // because that bundle is whole and opens.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      BundleFile::FromBytes(std::move(part), "cut");
      ADD_FAILURE() << "a bundle cut at byte " << cut << " opened";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << "cut " << cut << ": " << e.what();
      // The second argument of FromBytes must come back as the error's source, so that a message
      // can be tied to its file.
      EXPECT_EQ(e.Source(), "cut");
    }
  }
}

// One row of the corruption test: the byte at offset is replaced by value, and the error text must
// contain message; what only labels a failed check.
struct Damage {
  const char* what;
  std::size_t offset;
  std::uint8_t value;
  const char* message;
};

// Multi-byte header fields are stored low byte first, which decides the offsets: 0x7F at 11 is the
// top byte of the table size and makes it over two billion, while 0xFF at 16 is the low byte of
// the data size and makes it at least 255, more than the sample holds. Offset 30 lies past the
// 24-byte header, so it hits the table itself and only the CRC can notice.
TEST(ContentContainer, CorruptedFieldsAreClearErrors) {
  // Header: magic 0..3, version 4..5, flags 6..7, table size 8..11, table CRC 12..15, data size 16..23.
  const std::vector<Damage> table = {
      {"magic", 0, 'X', "not a content bundle (bad magic)"},
      {"version", 4, 9, "unsupported format version 9"},
      {"flags", 6, 1, "unknown flags 1"},
      {"table size", 11, 0x7F, "truncated table"},
      {"table CRC", 12, 0x00, "damaged table (CRC mismatch)"},
      {"data size", 16, 0xFF, "truncated (data section holds"},
      {"table byte", 30, 0xEE, "damaged table (CRC mismatch)"},
  };
  for (const Damage& d : table) {
    // A fresh bundle for each row keeps the damage of one row out of the next.
    std::vector<std::uint8_t> bytes = SampleBundle();
    // The byte has to change, or the bundle would open. A CRC byte that happens to be 0x00
    // already, for example, becomes 0x55 instead.
    if (bytes[d.offset] == d.value) bytes[d.offset] ^= 0x55;
    else bytes[d.offset] = d.value;
    try {
      BundleFile::FromBytes(std::move(bytes), "damaged");
      ADD_FAILURE() << d.what << ": opened";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << d.what << ": " << e.what();
    }
  }
}

TEST(ContentContainer, DamagedPayloadFailsOnlyThatAsset) {
  std::vector<std::uint8_t> bytes = SampleBundle();
  bytes[bytes.size() - 25] ^= 0xFF;  // inside the last payloads, not the table
  // Opening must still succeed here: a payload's CRC is checked when Payload asks for it, not when
  // the bundle is opened, so one bad asset leaves the others usable.
  BundleFile f = BundleFile::FromBytes(std::move(bytes), "payload");
  int damaged = 0;
  for (const auto& e : f.Entries()) {
    try {
      f.Payload(e);
    } catch (const ContentError& err) {
      ++damaged;
      EXPECT_NE(std::string(err.what()).find("is damaged (CRC mismatch)"), std::string::npos);
    }
  }
  // Exactly one: zero would mean that the damage went unnoticed, more than one that it spread to
  // intact entries.
  EXPECT_EQ(damaged, 1);
}

TEST(ContentContainer, StrayBytesAfterTheDataAreDamage) {
  std::vector<std::uint8_t> bytes = SampleBundle();
  // The file must end where the data section does, so even one extra zero byte is refused.
  bytes.push_back(0);
  EXPECT_THROW(BundleFile::FromBytes(std::move(bytes)), ContentError);
}

// A well-formed table (CRC recomputed) whose entry points outside the data section.
TEST(ContentContainer, EntryOutsideTheDataSectionIsRefused) {
  BundleWriter w("x.u3d");
  w.AddAsset(AssetType::Text, "a", Bytes("abc"));
  std::vector<std::uint8_t> bytes = w.Build();
  std::uint32_t tableSize;
  // Bytes 8..11 of the header hold the table size. Copying them avoids reading a 32-bit integer
  // through a pointer that may not be aligned for it.
  std::memcpy(&tableSize, bytes.data() + 8, 4);
  // The entry's size field is the 12 bytes before its CRC at the end of the table.
  std::size_t sizeAt = 24 + tableSize - 4 - 8;
  // The size is stored low byte first, so this turns 3 into 200, far past the 3 bytes of data. The
  // bundle has a single asset, which is why its entry is the one at the end of the table.
  bytes[sizeAt] = 200;
  std::span<const std::uint8_t> tableBytes(bytes.data() + 24, tableSize);
  // Bitwise CRC-32 over the changed table. Without a matching CRC the reader would report a
  // damaged table and never reach the bounds check under test.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : tableBytes) {
    crc ^= b;
    // The subtraction makes a mask from the lowest bit: 1 gives 0xFFFFFFFF and applies the
    // polynomial, 0 gives 0 and leaves a plain shift.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  std::memcpy(bytes.data() + 12, &crc, 4);
  try {
    BundleFile::FromBytes(std::move(bytes), "x");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("asset 'a' lies outside the data section"), std::string::npos) << e.what();
  }
}

// The values sit at edges of their kinds: a negative integer too wide for 32 bits, a text with a
// non-ASCII letter, the bytes 0 and 255, and an empty list inside a list. 0.25 is exact in binary,
// so comparing with == is sound.
TEST(ContentValueCodec, RoundTripsEveryKind) {
  ContentValue v;
  v.Set("null", nullptr);
  v.Set("yes", true);
  v.Set("int", std::int64_t{-1} << 40);
  v.Set("float", 0.25);
  v.Set("text", "héllo");
  v.Set("bytes", ContentValue::ByteList{0, 255});
  v.Set("list", ContentValue::List{1, "two", ContentValue::List{}});
  v.Set("ref", ContentAssetRef{"icon", AssetType::Texture});
  EXPECT_EQ(DecodeContentValue(EncodeContentValue(v), "v"), v);
}

// Values start with a one-byte tag. For a list (7), a text (5) and a reference (9) a 4-byte count
// follows, low byte first, so {5, 0xFF, 0xFF, 0, 0, 'a'} claims 65535 characters and brings one.
// An element takes at least its tag byte, so a list count above the bytes left can be refused
// before reading any element.
TEST(ContentValueCodec, HostileInputIsAClearError) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<std::uint8_t> deep;  // a list holding a list holding ... a null
  // Each round opens a list of one element. Apart from its depth the result is well formed, so
  // only the depth limit can reject it.
  for (int i = 0; i < kMaxContentDepth + 2; ++i) deep.insert(deep.end(), {7, 1, 0, 0, 0});
  deep.push_back(0);
  const std::vector<Case> cases = {
      {"empty", {}, "truncated value tag"},
      {"unknown tag", {42}, "unknown value tag"},
      {"huge list count", {7, 0xFF, 0xFF, 0xFF, 0x7F}, "list count 2147483647 exceeds the bytes left"},
      {"huge text", {5, 0xFF, 0xFF, 0, 0, 'a'}, "truncated text"},
      {"stray bytes", {0, 0}, "1 stray bytes after the value"},
      {"bad ref type", {9, 1, 0, 0, 0, 'a', 99}, "unknown asset type tag 99"},
      {"too deep", deep, "value nested deeper than"},
  };
  for (const Case& c : cases) {
    try {
      DecodeContentValue(c.bytes, "hostile");
      ADD_FAILURE() << c.what << ": decoded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Tags are stored in bundle files and names in sources: a kind keeps both for good.
TEST(ContentAssetKinds, StoredTagsAndNamesNeverMove) {
  struct Case {
    std::uint8_t tag;
    AssetType type;
    std::string_view name;
  };
  const std::vector<Case> cases = {
      {1, AssetType::Text, "text"},         {2, AssetType::Bytes, "bytes"},
      {3, AssetType::Texture, "texture"},   {4, AssetType::Sprite, "sprite"},
      {5, AssetType::Atlas, "atlas"},       {6, AssetType::Material, "material"},
      {7, AssetType::Shader, "shader"},     {8, AssetType::AudioClip, "audio"},
      {9, AssetType::DataAsset, "data"},    {10, AssetType::ObjectTemplate, "template"},
      {11, AssetType::Scene, "scene"},      {12, AssetType::Font, "font"},
      {13, AssetType::AnimationClip, "animation"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::uint8_t>(c.type), c.tag) << c.name;
    EXPECT_EQ(AssetTypeFromTag(c.tag), c.type) << c.name;
    EXPECT_EQ(AssetTypeName(c.type), c.name);
    EXPECT_EQ(AssetTypeFromName(c.name), c.type) << c.name;
  }
  EXPECT_EQ(AssetTypeFromTag(0), std::nullopt);
  // Written relative to kLastAssetTypeTag so that the check stays just past the end when a kind is
  // added.
  EXPECT_EQ(AssetTypeFromTag(kLastAssetTypeTag + 1), std::nullopt);
  EXPECT_EQ(AssetTypeName(static_cast<AssetType>(kLastAssetTypeTag + 1)), "unknown");
  EXPECT_EQ(AssetTypeFromName("Texture"), std::nullopt);  // exact, lower case
  EXPECT_EQ(kAssetTypeOf<Texture2D>, AssetType::Texture);
  EXPECT_EQ(kAssetTypeOf<SceneAsset>, AssetType::Scene);
  EXPECT_EQ(kAssetTypeOf<Font>, AssetType::Font);
  EXPECT_EQ(kAssetTypeOf<Asset>, AssetType::Any);
}

// Each value is as small as it can be while still reaching the check it is meant for; the sprite,
// for instance, has a valid texture so that decoding gets as far as the rect, whose third number
// is -1. Texture and Scene both receive the number 3 but fail differently: a raw kind is refused
// as such, before the shape of the value matters.
TEST(ContentAssetData, StructuredAssetsCheckTheirFields) {
  struct Case {
    AssetType type;
    const char* what;
    ContentValue value;
    const char* message;
  };
  ContentValue sprite;
  sprite.Set("texture", "t");
  sprite.Set("rect", ContentValue::List{0, 0, -1, 1});
  ContentValue material;
  material.Set("shader", 5);
  ContentValue node;
  node.Set("name", "n");
  node.Set("layer", 40);
  ContentValue data;
  data.Set("fields", ContentValue::Map{});
  const std::vector<Case> cases = {
      {AssetType::Sprite, "negative size", sprite, "asset 'x': field 'rect' has a negative size"},
      {AssetType::Material, "shader not text", material, "asset 'x': field 'shader' must be a text"},
      {AssetType::ObjectTemplate, "layer", node, "field 'layer' must lie in [0, 31]"},
      {AssetType::DataAsset, "no type", data, "asset 'x': field 'type' is missing"},
      {AssetType::Scene, "not a map", ContentValue(3), "asset 'x' must be a map"},
      {AssetType::Texture, "raw kind as a tree", ContentValue(3), "asset 'x': kind texture is not a value tree"},
      {AssetType::AudioClip, "too many channels", ContentValue(ContentValue::Map{{"channels", 17}}),
       "field 'channels' must lie in [1, 16]"},
  };
  for (const Case& c : cases) {
    try {
      DecodeAssetValue(c.type, "x", c.value, "src");
      ADD_FAILURE() << c.what;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(ContentAssetData, DamagedPngIsAClearError) {
  // The 8-byte PNG signature is correct, so the failure has to come from what follows it.
  std::vector<std::uint8_t> notPng = Bytes("\x89PNG\r\n\x1a\nnot really");
  EXPECT_THROW(DecodePng(notPng, "png"), ContentError);
  EXPECT_THROW(DecodePng({}, "png"), ContentError);
  // A real image cut at every point after its signature.
  std::ifstream in(std::string(VANTOR_TEST_DATA_DIR) + "/content/fixtures/shared/tiles.png", std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixture that cannot be opened reads as empty. Stopping here also keeps png.size() - 12 below
  // from wrapping around to a huge unsigned number.
  ASSERT_GT(png.size(), 60u);
  EXPECT_EQ(DecodePng(png, "png").width, 4);
  // The closing IEND chunk of a PNG takes 12 bytes. The loop ends before the cut that would remove
  // that chunk alone, since all the image data would still be present there.
  for (std::size_t cut = 8; cut < png.size() - 12; ++cut) {
    std::vector<std::uint8_t> part(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(DecodePng(part, "png"), ContentError) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace engine
