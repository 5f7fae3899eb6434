// Baked lighting of a scene part: one material copy per (lightmap, material) pair under its key, each
// set up for the lightmap shader; every mesh's second texture coordinates placed into its lightmap on
// its own mesh copy; records outside the lists skipped with an error; copies owned; static batching.

#include <gtest/gtest.h>

#include "effects_test_support.h"
#include "view/render/bake_manager.h"

namespace effects_test {
namespace {

using Vantor::View::BakeManager;
using Vantor::View::MeshFilterBakedInfo;

// The constructor leaves an inactive part with a manager, three lightmaps and three materials. A
// test adds records and changes flags, then calls Create, which makes the manager apply them;
// settings made after Create come too late for that.
class BakeTest : public EffectsTest {
 protected:
  BakeTest() {
    part_ = World().CreateObject("Part");
    part_->SetActive(false);  // filled as content fills it, then created
    manager_ = part_->AddComponent<BakeManager>();
    manager_->isEnable = true;
    // Records refer to these lists by position: lightmap 1 is "lm1" and material 2 is "Roof".
    // Valid indices are 0 to 2.
    for (const char* name : {"lm0", "lm1", "lm2"}) manager_->lightMaps.emplace_back(MakeTexture(name));
    for (const char* name : {"Stone", "Wood", "Roof"}) manager_->materials.emplace_back(MakeMaterial(name));
  }

  // A record for a new mesh below the part.
  MeshFilterBakedInfo& AddRecord(int lightmap, int material, const engine::Vector4& so = {1, 1, 0, 0},
                                 const std::vector<Vector2>& uv2 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    // The current record count makes the name unique: Mesh0, Mesh1 and so on.
    const std::string name = "Mesh" + std::to_string(manager_->allFilters.size());
    // The renderer starts with no shared material, so a record that was not applied can be told by
    // its null material.
    MeshRenderer* renderer = MakeRenderer(name, MakeMesh(name, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, uv2), nullptr,
                                          part_->GetTransform());
    auto info = std::make_shared<MeshFilterBakedInfo>();
    info->mf = engine::Ref<MeshFilter>(renderer->GetSceneObject()->GetComponent<MeshFilter>());
    info->mr = engine::Ref<MeshRenderer>(renderer);
    info->so = so;
    info->lmIndex = lightmap;
    info->matIndex = material;
    // The list shares ownership of the record, so the reference returned below stays valid when
    // later records make the list grow.
    manager_->allFilters.push_back(info);
    return *info;
  }

  // Activating the part is what creates the manager, so call this once the records are complete.
  void Create() { part_->SetActive(true); }

  SceneObject* part_;
  BakeManager* manager_;
};

TEST_F(BakeTest, EachPairGetsOneCopyUnderItsKeySharedByItsMeshes) {
  AddRecord(1, 2);
  AddRecord(2, 1);
  AddRecord(1, 2);
  Create();

  EXPECT_EQ(manager_->allFilters[0]->ID, 131073);  // 1 | 2 << 16
  EXPECT_EQ(manager_->allFilters[1]->ID, 65538);   // 2 | 1 << 16
  EXPECT_EQ(manager_->allFilters[2]->ID, 131073);
  // Keys stand in order of first use, and the third record adds none because its pair is already
  // there. Position i here belongs to the copy at position i of usingMaterials.
  EXPECT_EQ(manager_->matLMIndex, (std::vector<int>{131073, 65538}));
  ASSERT_EQ(manager_->usingMaterials.size(), 2u);

  const struct {
    std::size_t record;
    std::size_t copy;
    const char* base;
    const char* lightmap;
  } cases[] = {{0, 0, "Roof", "lm1"}, {1, 1, "Wood", "lm2"}, {2, 0, "Roof", "lm1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    Material* copy = manager_->usingMaterials[c.copy].Get();
    ASSERT_NE(copy, nullptr);
    // Compares pointers, so records 0 and 2 must hold the same copy, not two equal ones.
    EXPECT_EQ(manager_->allFilters[c.record]->mr->GetSharedMaterial(), copy);
    EXPECT_EQ(copy->ShaderName(), "BakeManager/LightMapDiffuse");
    // rfind from position 0 tests for a prefix: the copy's name must begin with the base name and
    // may go on after it.
    EXPECT_EQ(copy->GetName().rfind(c.base, 0), 0u) << copy->GetName();
    ASSERT_NE(copy->GetTexture("_LightMap"), nullptr);
    EXPECT_EQ(copy->GetTexture("_LightMap")->GetName(), c.lightmap);
    EXPECT_EQ(copy->GetColor("_LightMapColor"), engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
  // The base materials stay as they were.
  EXPECT_EQ(manager_->materials[2]->ShaderName(), "Test/Unlit");
  // Material 2, "Roof", was copied for records 0 and 2, so shader or property changes leaking from
  // the copy would show on it.
  EXPECT_FALSE(manager_->materials[2]->HasProperty("_LightMap"));
}

TEST_F(BakeTest, SecondCoordinatesArePlacedIntoTheLightmapOnTheMeshesOwnCopy) {
  // so holds the scale in x and y and the offset in z and w. In the first case 0.5 x 0.25 + 0.5 =
  // 0.625 for u and 0.5 x 0.25 + 0 = 0.125 for v; the last point (1, 1) lands on (0.75, 0.25).
  const struct {
    const char* what;
    engine::Vector4 so;
    std::vector<Vector2> uv2;  // empty: the mesh has none, its first ones (0,0) (1,0) (0,1) (1,1) serve
    Vector2 first, last;
  } cases[] = {
      {"uv2 (0.5, 0.5) at a quarter, offset by half in u", {0.25f, 0.25f, 0.5f, 0}, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}},
       {0.625f, 0.125f}, {0.75f, 0.25f}},
      {"no uv2: the first coordinates remapped", {0.5f, 0.5f, 0, 0.5f}, {}, {0, 0.5f}, {0.5f, 1}},
  };
  for (const auto& c : cases) AddRecord(0, 0, c.so, c.uv2);
  std::vector<Mesh*> shared;
  // Must be read before Create, because afterwards each filter returns the manager's own copy.
  for (const auto& info : manager_->allFilters) shared.push_back(info->mf->GetMesh());
  Create();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Mesh* own = manager_->allFilters[i]->mf->GetMesh();
    ASSERT_NE(own, shared[i]);
    // Four even for the mesh that had no second coordinates, as they are then derived from its
    // four first ones.
    ASSERT_EQ(own->UV2().size(), 4u);
    EXPECT_EQ(own->UV2().front(), cases[i].first);
    EXPECT_EQ(own->UV2().back(), cases[i].last);
    EXPECT_EQ(shared[i]->UV2().size(), cases[i].uv2.size());  // the shared mesh untouched
    // Only the second coordinates are remapped; the first ones are carried over unchanged.
    EXPECT_EQ(own->UV(), shared[i]->UV());
  }
}

TEST_F(BakeTest, RecordsOutsideTheListsAreSkippedWithAnErrorAndTheRestApplied) {
  AddRecord(3, 0);   // one lightmap too far
  AddRecord(0, -1);  // a negative material index
  AddRecord(0, 1);   // fine
  // Both indices are valid, so the missing filter is the only reason to skip this record.
  AddRecord(1, 1).mf = engine::Ref<MeshFilter>();
  Create();

  // The message names the record by its position in allFilters, and a count of exactly 1 also
  // catches a record reported twice.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "BakeManager on 'Part': bake record 0 has lightmap index 3 and material index 0 "
                                                "for 3 lightmaps and 3 materials; skipped"), 1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "BakeManager on 'Part': bake record 1 has lightmap index 0 and material index -1 "
                                                "for 3 lightmaps and 3 materials; skipped"), 1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "BakeManager on 'Part': bake record 3 has no mesh filter; skipped"), 1);
  // Only record 2 leaves a key: 0 | 1 << 16 = 65536. Skipped records make neither a key nor a
  // material copy, so the good record's copy sits at position 0.
  EXPECT_EQ(manager_->matLMIndex, (std::vector<int>{65536}));
  EXPECT_EQ(manager_->allFilters[2]->mr->GetSharedMaterial(), manager_->usingMaterials.at(0).Get());
  EXPECT_EQ(manager_->allFilters[0]->mr->GetSharedMaterial(), nullptr);
  EXPECT_EQ(manager_->allFilters[0]->mf->GetMesh()->UV2().front(), Vector2(0, 0));
}

TEST_F(BakeTest, CopiesDieWithTheManagerAndBatchingMarksThePart) {
  AddRecord(0, 0);
  AddRecord(1, 0);
  manager_->isStaticBatching = true;
  Create();
  for (const auto& info : manager_->allFilters) EXPECT_EQ(info->mr->StaticBatchRoot(), part_);
  // Takes its own references first, since the manager's list goes away with the manager. They do
  // not keep the materials alive, so they can show that the copies were destroyed.
  std::vector<engine::Ref<Material>> copies = manager_->usingMaterials;
  ASSERT_EQ(copies.size(), 2u);
  // Destroys only the component, not the part; manager_ must not be used after this.
  World().DestroyImmediate(manager_);
  for (const auto& copy : copies) EXPECT_FALSE(copy);
}

TEST_F(BakeTest, ADisabledManagerAppliesNothing) {
  AddRecord(0, 0);
  // Has to be set before Create, since the manager does its work on activation.
  manager_->isEnable = false;
  Create();
  EXPECT_TRUE(manager_->usingMaterials.empty());
  EXPECT_EQ(manager_->allFilters[0]->mr->GetSharedMaterial(), nullptr);
  EXPECT_FALSE(manager_->allFilters[0]->mr->IsPartOfStaticBatch());
}

}  // namespace
}  // namespace effects_test
