// Data assets set their fields straight from the stored bytes. Every case here is also set through
// the generic Variant path (VariantFromContent + SetMember), which is the reference: both must give
// the same instance, or fail with the same message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_error.h"
#include "engine/content/content_value.h"
#include "engine/content/data_asset.h"
#include "engine/core/engine_types.h"
#include "engine/core/type_builder.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"
#include "test_support/temp_world.h"

namespace {

using namespace engine;
using Map = ContentValue::Map;
using List = ContentValue::List;

// Element class for the nested cases: it is reached through a list (leaves) and directly (single),
// and has a list of its own, so errors can arise two levels down.
struct Leaf {
  std::string name;
  std::int64_t n = 0;
  std::vector<std::string> tags;
};

// Holds one member for each sort of conversion under test: texts, a wide and a narrow integer, a
// double, a boolean, nested lists, shared objects, a free Variant, raw bytes and an asset
// reference.
struct Tree {
  std::string title;
  std::int64_t count = 0;
  int small = 0;
  double ratio = 0;
  bool on = false;
  std::vector<std::shared_ptr<Leaf>> leaves;
  std::vector<std::vector<std::string>> grid;
  std::shared_ptr<Leaf> single;
  Variant any;
  std::vector<std::uint8_t> blob;
  Ref<Texture2D> note;
};

// SetUp calls this before each test, but the classes may be registered only once per process; the
// initializer of a local static runs on the first call alone.
void RegisterTestClasses() {
  static bool done = [] {
    RegisterEngineTypes();
    ClassBuilder<Leaf>("WireTest.Leaf")
        .Constructor<>()
        .Field("name", &Leaf::name)
        .Field("n", &Leaf::n)
        .Field("tags", &Leaf::tags);
    // "fixed" is given a getter and no setter, which makes it the read-only property that one of
    // the error cases tries to set.
    ClassBuilder<Tree>("WireTest.Tree")
        .Constructor<>()
        .Field("title", &Tree::title)
        .Field("count", &Tree::count)
        .Field("small", &Tree::small)
        .Field("ratio", &Tree::ratio)
        .Field("on", &Tree::on)
        .Field("leaves", &Tree::leaves)
        .Field("grid", &Tree::grid)
        .Field("single", &Tree::single)
        .Field("any", &Tree::any)
        .Field("blob", &Tree::blob)
        .Field("note", &Tree::note)
        .Property("fixed", [](const Tree& t) { return t.title; });
    return true;
  }();
  (void)done;
}

// Writes a null pointer as "null", so a missing leaf and a leaf with empty fields ("{,0,[]}") stay
// distinct.
std::string Describe(const Leaf* leaf) {
  if (!leaf) return "null";
  std::string s = "{" + leaf->name + "," + std::to_string(leaf->n) + ",[";
  for (const auto& t : leaf->tags) s += t + ";";
  return s + "]}";
}

// Flattens an instance into one line, so that two instances can be compared as texts and a
// mismatch can be read directly. A new member of Tree has to be added here too, or differences in
// it go unseen.
std::string Describe(const Tree& t) {
  std::string s = t.title + "|" + std::to_string(t.count) + "|" + std::to_string(t.small) + "|" +
                  std::to_string(t.ratio) + "|" + (t.on ? "on" : "off") + "|";
  for (const auto& l : t.leaves) s += Describe(l.get());
  s += "|";
  for (const auto& row : t.grid) {
    s += "[";
    for (const auto& c : row) s += c + ";";
    s += "]";
  }
  // The free Variant is shown by its kind, plus the number of entries if it is a map: {"k": ...,
  // "m": null} gives "map2". The note is shown by its width, which proves that the texture was
  // really loaded.
  s += "|" + Describe(t.single.get()) + "|" + std::string(Variant::KindName(t.any.GetKind()));
  if (t.any.GetKind() == Variant::Kind::Map) s += std::to_string(t.any.AsMap().size());
  s += "|" + std::string(t.blob.begin(), t.blob.end()) + "|" + (t.note ? std::to_string(t.note->Width()) : std::string("no note"));
  return s;
}

// Builds a leaf in its stored form, with the keys under which the Leaf fields are registered.
ContentValue LeafValue(const std::string& name, std::int64_t n, List tags) {
  return Map{{"name", name}, {"n", n}, {"tags", std::move(tags)}};
}

// Result of setting the fields by either path. Describe(const Tree&) always writes its separators,
// so an empty state can only mean failure.
struct Outcome {
  std::string state;  // Describe() of the instance, or empty on failure
  std::string error;
};

class DataAssetFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }

  // A bundle of the data asset "tree" (payload as given), a 3x1 texture "note" and a bytes "blob".
  Bundle* Open(std::vector<std::uint8_t> payload) {
    // The counter gives each bundle opened within a test a name of its own: wire1.u3d, then
    // wire2.u3d.
    BundleWriter w("wire" + std::to_string(++opened_) + ".u3d");
    w.AddAsset(AssetType::DataAsset, "tree", std::move(payload));
    std::string error;
    // 3 x 1 pixels of 4 channels make the 12 bytes. The width of 3 is what Describe prints for a
    // resolved note.
    w.AddAsset(AssetType::Texture, "note", EncodePng(3, 1, std::vector<std::uint8_t>(12, 255), error));
    // Exists so that a reference can resolve to an asset that is no Texture2D.
    w.AddAsset(AssetType::Bytes, "blob", {'b'});
    return Bundle::OpenBytes(w.Build(), "wire");
  }

  // The path under test: the fields are encoded into a data asset and set while that asset is
  // loaded. A failed load gives null and leaves its reason in LastError.
  Outcome Stored(const ContentValue& fields) {
    Map asset{{"type", "WireTest.Tree"}, {"fields", fields}};
    Bundle* bundle = Open(EncodeContentValue(ContentValue(asset)));
    auto* data = bundle->LoadAsset<DataAsset>("tree", AssetType::DataAsset);
    if (!data) return {"", bundle->LastError()};
    return {Describe(*data->As<Tree>()), ""};
  }

  // The reference: the same fields as a Variant tree, set one by one.
  Outcome Reference(const ContentValue& fields) {
    // This asset has no fields and is never loaded here; the bundle is opened for its "note" and
    // "blob", so that references resolve against the same assets as in Stored.
    Bundle* bundle = Open(EncodeContentValue(ContentValue(Map{{"type", "WireTest.Tree"}})));
    const ClassInfo& cls = ClassOf<Tree>();
    std::shared_ptr<void> made = cls.Create();
    // References are resolved while the tree is converted. A name that the bundle lacks loads as
    // null and is no error by itself.
    Variant values = VariantFromContent(fields, [&](const ContentAssetRef& ref) {
      return Ref<Object>(bundle->LoadAsset(ref.name, ref.type));
    });
    // Setting stops at the first field that fails, so in a case with several fields their order
    // decides which error is reported.
    for (const auto& [name, value] : values.AsMap()) {
      try {
        SetMember(cls, made.get(), name, value);
      } catch (const std::exception& e) {
        // The prefix takes the form of the bundle's own message, because the whole text is later
        // searched for within the stored path's error.
        return {"", " field '" + name + "': " + e.what()};
      }
    }
    // The cast from void is valid because the instance was created from the class info of Tree.
    return {Describe(*static_cast<Tree*>(made.get())), ""};
  }

  vantor_test::TempWorld world_;
  // GoogleTest builds a new fixture object for each test, so the count starts again at 0.
  int opened_ = 0;
};

// Runs each case through both paths. Without an expected error both must succeed with equal
// states. Otherwise the reference error must contain the expected text and the stored error must
// contain the whole reference error, so the field name and the wording have to agree as well.
TEST_F(DataAssetFieldsTest, StoredFieldsSetTheSameInstanceOrFailTheSameWayAsTheVariantPath) {
  const ContentValue full = Map{
      {"title", "tree"},
      {"count", std::int64_t{-5}},
      {"small", 2.9},  // cut toward zero
      {"ratio", std::int64_t{3}},
      {"on", true},
      {"leaves", List{LeafValue("a", 1, {"x", "y"}), LeafValue("b", 2, {}), LeafValue("c", 3, {"z"})}},
      {"grid", List{List{"p", "q"}, List{}, List{"r"}}},
      {"single", LeafValue("s", 9, {"t"})},
      {"any", Map{{"k", List{std::int64_t{1}, "two"}}, {"m", nullptr}}},
      {"blob", ContentValue::ByteList{'o', 'k'}},
      {"note", ContentAssetRef{"note", AssetType::Texture}},
      {"count", std::int64_t{6}},  // a later entry of a name is set later
  };
  struct Case {
    const char* what;
    ContentValue fields;
    const char* expectedError;  // null: loads
  };
  const Case cases[] = {
      {"every kind of field", full, nullptr},
      {"an empty map", Map{}, nullptr},
      {"null for nullable members", Map{{"single", nullptr}, {"note", nullptr}}, nullptr},
      {"a reference found nowhere reads as null", Map{{"note", ContentAssetRef{"gone", AssetType::Texture}}}, nullptr},
      {"a text read as a reference's name", Map{{"title", ContentAssetRef{"note", AssetType::Texture}}}, "string expected, got object"},
      {"unknown field", Map{{"title", "t"}, {"nope", 1}}, "'Tree' has no field or property 'nope'"},
      {"read-only property", Map{{"fixed", "x"}}, "'Tree.fixed' is read-only"},
      {"text wanted", Map{{"title", std::int64_t{1}}}, "Tree.title: string expected, got integer"},
      {"number wanted", Map{{"count", "many"}}, "Tree.count: number expected, got string"},
      {"int out of range", Map{{"small", std::int64_t{1} << 40}}, "Tree.small: number out of range"},
      {"float out of range", Map{{"small", 1e12}}, "Tree.small: number out of range"},
      {"boolean wanted", Map{{"on", std::int64_t{1}}}, "Tree.on: boolean expected, got integer"},
      {"list wanted", Map{{"leaves", "none"}}, "Tree.leaves: list expected, got string"},
      {"list element of another kind", Map{{"leaves", List{LeafValue("a", 1, {}), "b"}}}, "Tree.leaves: Leaf expected, got string"},
      {"unknown field in an element", Map{{"leaves", List{Map{{"name", "a"}, {"size", 1}}}}}, "'Leaf' has no field or property 'size'"},
      {"wrong kind deep in an element", Map{{"leaves", List{LeafValue("a", 1, {"x", std::int64_t{2}})}}}, "Leaf.tags: string expected, got integer"},
      {"a map for a list of lists", Map{{"grid", List{Map{}}}}, "Tree.grid: list expected, got map"},
      {"a reference of another class", Map{{"note", ContentAssetRef{"blob", AssetType::Bytes}}}, "Tree.note: Texture2D expected, got object"},
  };
  for (const Case& c : cases) {
    // Adds the case's label to any failure reported in this round of the loop, since the checks
    // below don't name it themselves.
    SCOPED_TRACE(c.what);
    Outcome stored = Stored(c.fields);
    Outcome reference = Reference(c.fields);
    if (!c.expectedError) {
      EXPECT_EQ(stored.error, "");
      EXPECT_EQ(reference.error, "");
      EXPECT_EQ(stored.state, reference.state);
      continue;
    }
    EXPECT_EQ(stored.state, "");
    EXPECT_NE(reference.error.find(c.expectedError), std::string::npos) << reference.error;
    EXPECT_NE(stored.error.find(reference.error), std::string::npos) << stored.error << " / " << reference.error;
  }
  // Comparing the paths with each other would miss a mistake they share, so the full case is also
  // held against a literal. In it count is 6, as the later entry replaced -5, small is 2 from 2.9,
  // and the integer 3 has become the double 3.000000.
  EXPECT_EQ(Stored(full).state,
            "tree|6|2|3.000000|on|{a,1,[x;y;]}{b,2,[]}{c,3,[z;]}|[p;q;][][r;]|{s,9,[t;]}|map2|ok|3");
}

// A damaged payload fails as decoding it would, at the same place and in the same words.
TEST_F(DataAssetFieldsTest, DamagedPayloadsFailWithTheDecodersErrors) {
  const std::vector<std::uint8_t> good =
      EncodeContentValue(ContentValue(Map{{"type", "WireTest.Tree"}, {"fields", Map{{"leaves", List{LeafValue("a", 1, {"x"})}}}}}));
  std::vector<std::vector<std::uint8_t>> damaged;
  // The cuts cover an empty payload, a lone top-level tag, a break near the start, one in the
  // middle, and the loss of just the last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, good.size() / 2, good.size() - 1}) {
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  damaged.push_back(good);
  damaged.back().push_back(0);  // a stray byte
  damaged.push_back(good);
  damaged.back()[good.size() - 3] = 0x7F;  // an unknown tag deep inside
  damaged.push_back(good);
  damaged.back()[0] = 0x7F;  // an unknown tag at the top
  for (const auto& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    std::string expected;
    try {
      DecodeContentValue(bytes, "wire");
    } catch (const ContentError& e) {
      expected = e.what();
    }
    // Makes sure that the decoder itself rejects the bytes. Were it to accept them, expected would
    // be empty and cutting the message apart below would throw std::out_of_range.
    ASSERT_NE(expected, "");
    // The damage is done before the bundle is built, so the writer's checksums cover the damaged
    // bytes. The bundle opens normally and the error has to come from reading the value.
    Bundle* bundle = Open(bytes);
    EXPECT_EQ(bundle->LoadAsset("tree", AssetType::DataAsset), nullptr);
    // Offsets count from the bundle's start there; the problem itself must be the decoder's.
    std::string problem = expected.substr(expected.find(": ") + 2);
    // What remains is the text between the source prefix and the position, such as "truncated
    // value tag" for the empty payload. Without a position, find gives npos and substr keeps the
    // whole text.
    problem = problem.substr(0, problem.find(" (at byte"));
    EXPECT_NE(bundle->LastError().find(problem), std::string::npos) << bundle->LastError() << " / " << expected;
  }

  // A value that is encoded correctly but isn't shaped like a data asset, with the error that
  // loading it must leave behind.
  struct Shape {
    ContentValue asset;
    const char* error;
  };
  // The rows follow the structure from the outside in: the asset itself, the presence and kind of
  // 'type', the kind of 'fields', and last a class name that is well formed but not registered.
  const Shape shapes[] = {
      {ContentValue(List{}), "asset 'tree' must be a map"},
      {ContentValue(Map{{"fields", Map{}}}), "field 'type' is missing"},
      {ContentValue(Map{{"type", std::int64_t{1}}}), "field 'type' must be a text"},
      {ContentValue(Map{{"type", "WireTest.Tree"}, {"fields", List{}}}), "field 'fields' must be a map"},
      {ContentValue(Map{{"type", "No.Such"}}), "unknown class No.Such"},
  };
  for (const Shape& s : shapes) {
    Bundle* bundle = Open(EncodeContentValue(s.asset));
    EXPECT_EQ(bundle->LoadAsset("tree", AssetType::DataAsset), nullptr);
    EXPECT_NE(bundle->LastError().find(s.error), std::string::npos) << bundle->LastError();
  }
}

}  // namespace
