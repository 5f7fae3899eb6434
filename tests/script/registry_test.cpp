// The type registry without a script state: generic member access over Variants (the content
// loading path), lookups by name, components by class name.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/math/vector3.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "script_fixture.h"

namespace script_test {
namespace {

// Drives the type registry straight from C++, using this plain record beside the fixture's Lamp,
// RedLamp and Counter. Each test's SetUp calls RegisterSpawn, which does its work once per process
// because the registry is global. The tests then take a ClassInfo and pass it with an object to
// SetMember, SetMembers or GetMember, which convert between Variants and C++ members and report
// bad values as BindingError. Component lookups by name work on an object made in the temporary
// world.
struct Spawn {
  std::string name;
  engine::Vector3 position;
  std::vector<int> levels;
  std::int64_t seed = 0;
};

void RegisterSpawn() {
  // The static's initialiser runs once however many tests call this; registering Spawn a second
  // time would throw std::logic_error.
  static const bool once = [] {
    // Also registers the engine's own types, and has its own guard, so a repeated call does
    // nothing.
    RegisterTestTypes();
    engine::ClassBuilder<Spawn>("Vantor.Test.Spawn")
        .Field("name", &Spawn::name)
        .Field("position", &Spawn::position)
        .Field("levels", &Spawn::levels)
        .Field("seed", &Spawn::seed);
    return true;
  }();
  (void)once;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSpawn(); }
  vantor_test::TempWorld world_{{.prefix = "vantor-script-"}};
};

TEST_F(RegistryTest, FindsByFullAndShortName) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Global();
  const engine::ClassInfo* lamp = r.Find("Vantor.Test.Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(r.Find("Lamp"), lamp);
  EXPECT_EQ(lamp->ShortName(), "Lamp");
  EXPECT_EQ(lamp->NamespacePath(), "Vantor.Test");
  EXPECT_EQ(r.Find("Vantor.Test.Nothing"), nullptr);
  // Lookup by C++ type gives the same ClassInfo object as lookup by name, so classes can be
  // compared by address.
  EXPECT_EQ(&engine::ClassOf<Lamp>(), lamp);
  EXPECT_TRUE(engine::ClassOf<RedLamp>().IsA(*lamp));
  EXPECT_FALSE(lamp->IsA(engine::ClassOf<RedLamp>()));
  // The name is new, but SetUp has already registered the type Spawn, and one C++ type cannot be
  // registered twice.
  EXPECT_THROW(engine::ClassBuilder<Spawn>("Vantor.Test.Spawn2"), std::logic_error);
}

TEST_F(RegistryTest, SetsFieldsOfARecordFromContentValues) {
  const engine::ClassInfo& cls = engine::ClassOf<Spawn>();
  Spawn spawn;
  // Mixes a double and an integer on purpose, as both must convert to the float members; z is left
  // out to show that a partial map is accepted.
  engine::Variant::Map position{{"x", engine::Variant(1.0)}, {"y", engine::Variant(std::int64_t{2})}};
  engine::Variant::Map fields{
      {"name", engine::Variant("gate")},
      {"position", engine::Variant(std::move(position))},
      {"levels", engine::Variant(engine::Variant::List{engine::Variant(std::int64_t{3}), engine::Variant(4.0)})},
      {"seed", engine::Variant(std::int64_t{1} << 40)},
  };
  // The class and the object are passed separately, so the caller must pair them correctly. The
  // list's 4.0 becomes the int 4, and the seed, 1 << 40, needs more than 32 bits.
  engine::SetMembers(cls, &spawn, engine::Variant(std::move(fields)));
  EXPECT_EQ(spawn.name, "gate");
  EXPECT_FLOAT_EQ(spawn.position.y, 2.0f);
  EXPECT_EQ(spawn.levels, (std::vector<int>{3, 4}));
  EXPECT_EQ(spawn.seed, std::int64_t{1} << 40);

  const engine::Variant levels = engine::GetMember(cls, &spawn, "levels");
  ASSERT_EQ(levels.GetKind(), engine::Variant::Kind::List);
  EXPECT_EQ(levels.AsList().at(1).AsInteger(), 4);
  const engine::Variant pos = engine::GetMember(cls, &spawn, "position");
  // Reading is not the mirror of writing: position was set from a Map but comes back as an
  // Instance holding a Vector3. The kind is asserted before the cast below relies on it.
  ASSERT_EQ(pos.GetKind(), engine::Variant::Kind::Instance);
  EXPECT_FLOAT_EQ(static_cast<engine::Vector3*>(pos.AsInstance().object.get())->x, 1.0f);
}

TEST_F(RegistryTest, ReportsBadContentValuesByClassAndMember) {
  const engine::ClassInfo& cls = engine::ClassOf<Spawn>();
  Spawn spawn;
  struct Case {
    const char* member;
    engine::Variant value;
    const char* message;
  };
  // 1e30 is far above the int64 maximum of about 9.2e18, so it is refused and not truncated. A
  // mistake inside a nested map names the inner class: 'w' is reported against Vector3, not Spawn.
  const Case cases[] = {
      {"name", engine::Variant(std::int64_t{1}), "Spawn.name: string expected, got integer"},
      {"levels", engine::Variant("x"), "Spawn.levels: list expected, got string"},
      {"seed", engine::Variant(1e30), "Spawn.seed: number out of range"},
      {"nothing", engine::Variant(true), "'Spawn' has no field or property 'nothing'"},
      {"position", engine::Variant(engine::Variant::Map{{"w", engine::Variant(1.0)}}),
       "'Vector3' has no field or property 'w'"},
  };
  for (const Case& c : cases) {
    try {
      engine::SetMember(cls, &spawn, c.member, c.value);
      // Reached only when SetMember returns without throwing.
      ADD_FAILURE() << "no error for " << c.member;
    } catch (const engine::BindingError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  Counter counter;
  // `fixed` is a const int and the value given is an integer, so the refusal comes from the member
  // being read-only and not from a type mismatch.
  EXPECT_THROW(engine::SetMember(engine::ClassOf<Counter>(), &counter, "fixed", engine::Variant(1)), engine::BindingError);
}

TEST_F(RegistryTest, ComponentsByClassName) {
  engine::SceneObject* object = world_->CreateObject("box");
  engine::Component* added = engine::AddComponentByName(*object, "Vantor.Test.RedLamp");
  ASSERT_NE(added, nullptr);
  EXPECT_NE(dynamic_cast<RedLamp*>(added), nullptr);
  // A derived component answers for its base class.
  EXPECT_EQ(engine::GetComponentByName(*object, "Lamp"), added);
  EXPECT_EQ(engine::GetComponentsByName(*object, "Vantor.Test.Lamp").size(), 1u);
  // The box has no parent or child made here, so this search and the next succeed only because
  // both include the object itself.
  EXPECT_EQ(engine::GetComponentInParentByName(*object, "RedLamp"), added);
  EXPECT_EQ(engine::GetComponentInChildrenByName(*object, "RedLamp"), added);
  // Lamp fields through the generic path (what an object template's component values do).
  engine::SetMember(engine::ClassOf<RedLamp>(), engine::ClassOf<RedLamp>().FromObject(added), "brightness",
                    engine::Variant(0.25));
  // brightness is registered on Lamp but was set through RedLamp's class, so member lookup also
  // covers base classes.
  EXPECT_FLOAT_EQ(static_cast<RedLamp*>(added)->brightness, 0.25f);
  EXPECT_STREQ(added->TypeName(), "Vantor.Test.RedLamp");

  // Names that cannot be used give nullptr here and below, not an exception, so callers must check
  // the result.
  EXPECT_EQ(engine::GetComponentByName(*object, "NoSuchClass"), nullptr);
  EXPECT_EQ(engine::AddComponentByName(*object, "Vantor.Test.Counter"), nullptr);  // not a component
  EXPECT_EQ(engine::AddComponentByName(*object, "Component"), nullptr);            // cannot be made
}

}  // namespace
}  // namespace script_test
