// Scene loads (single and additive), survivors, unloads, and the World's searches, tags and layers.

#include <gmock/gmock.h>

#include "core_test_support.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Checks how a World loads, unloads and searches scenes. SetUp registers named build functions; a
// load runs one of them, and the objects it creates belong to that scene. Recorder components
// write their callbacks to the shared journal, so tests can compare the whole order of events,
// while RootNames shows which roots are left. A load asked for between frames is done when the
// call returns, but one asked for during a frame waits for that frame's end.
class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    // Registration order sets the build indexes: "first" is 0, "second" 1 and "broken" 2. The
    // build index test relies on this, so a scene added here would move the file source's scene
    // away from index 3.
    world->RegisterScene("first", [this](World& w) {
      SceneObject* root = w.CreateObject("first-root");
      root->AddComponent<Recorder>(journal, "first");
      SceneObject* child = w.CreateObject("first-child");
      // Parenting after the Recorder is added is what puts "first.OnTransformChildrenChanged" in
      // the journal.
      child->GetTransform()->SetParent(root->GetTransform());
    });
    world->RegisterScene("second", [this](World& w) { w.CreateObject("second-root")->AddComponent<Recorder>(journal, "second"); });
    world->RegisterScene("broken", [](World& w) {
      // Created before the throw, so that a test can see what a failed build leaves behind.
      w.CreateObject("half-built");
      throw std::runtime_error("missing data");
    });
  }
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (SceneObject* root : world->RootObjects()) names.push_back(root->GetName());
    return names;
  }
};

TEST_F(SceneTest, SingleLoadReplacesEverythingButSurvivors) {
  SceneObject* keeper = world->CreateObject("keeper");
  keeper->MarkSurviveSceneLoad();
  SceneObject* keeperChild = world->CreateObject("keeper-child");
  keeperChild->GetTransform()->SetParent(keeper->GetTransform());
  world->CreateObject("loose");

  ASSERT_TRUE(world->LoadScene("first"));
  EXPECT_THAT(RootNames(), ElementsAre("keeper", "first-root"));
  EXPECT_EQ(world->ActiveSceneName(), "first");
  // Marking the root moves it out of its own scene into the survivors' one, and its child survives
  // through it without being marked.
  EXPECT_EQ(keeper->GetSceneName(), kSurvivorSceneName);
  EXPECT_TRUE(keeperChild->SurvivesSceneLoad());

  ASSERT_TRUE(world->LoadScene("second"));
  EXPECT_THAT(RootNames(), ElementsAre("keeper", "second-root"));
  EXPECT_THAT(world->LoadedSceneNames(), ElementsAre("second"));
  // The old scene is disabled and destroyed before the new one is built. No frame runs here, so no
  // Update appears.
  EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnEnable", "first.OnTransformChildrenChanged",
                                   "first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"));
  EXPECT_TRUE(keeperChild->IsAlive());
}

TEST_F(SceneTest, AdditiveLoadKeepsLoadedScenesAndTheActiveOne) {
  world->LoadScene("first");
  world->LoadScene("second", LoadSceneMode::Additive);
  EXPECT_THAT(RootNames(), ElementsAre("first-root", "second-root"));
  EXPECT_EQ(world->ActiveSceneName(), "first");
  EXPECT_EQ(world->FindObject("second-root")->GetSceneName(), "second");
  // New objects go to the active scene, which an additive load doesn't change; that is why "later"
  // outlives the unload of "second".
  EXPECT_EQ(world->CreateObject("later")->GetSceneName(), "first");

  EXPECT_TRUE(world->UnloadScene("second"));
  EXPECT_THAT(RootNames(), ElementsAre("first-root", "later"));
  EXPECT_FALSE(world->UnloadScene("second"));
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
  world->LoadScene("first");
  Frame();
  Recorder* first = world->FindObject("first-root")->GetComponent<Recorder>();
  first->On("Update", [&](Recorder&) {
    world->LoadScene("second", LoadSceneMode::Additive);
    world->LoadScene("second");  // a Single load drops the requests before it
    journal.push_back("asked");
  });
  // The frame above runs before the hook's frame is recorded, and clearing here leaves only the
  // callbacks of the frame that asks for the loads.
  journal.clear();
  Frame();
  // Both calls return before anything is torn down, so "asked" and LateUpdate come first. "second"
  // wakes once, which shows that the additive request was dropped.
  EXPECT_THAT(journal, ElementsAre("first.Update", "asked", "first.LateUpdate", "first.OnDisable", "first.OnDestroy",
                                   "second.Awake", "second.OnEnable"));
  EXPECT_THAT(RootNames(), ElementsAre("second-root"));
}

TEST_F(SceneTest, MarkingAChildToSurviveOnlyWarns) {
  world->LoadScene("first");
  SceneObject* child = world->FindObject("first-root/first-child");
  ASSERT_NE(child, nullptr);
  child->MarkSurviveSceneLoad();
  EXPECT_FALSE(child->SurvivesSceneLoad());
  EXPECT_TRUE(log.Contains("only root objects can"));
  // Taken before the load, since a Ref compares equal to nullptr once its object is destroyed and
  // a plain pointer would not.
  Ref<SceneObject> ref(child);
  world->LoadScene("second");
  EXPECT_EQ(ref, nullptr);
}

TEST_F(SceneTest, AChildMovedToTheRootKeepsItsScene) {
  world->LoadScene("first");
  world->LoadScene("second", LoadSceneMode::Additive);
  SceneObject* child = world->FindObject("first-child");
  child->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(child->GetSceneName(), "first");
  // The former child is now a root but still belongs to "first", so it goes with that scene.
  world->UnloadScene("first");
  EXPECT_THAT(RootNames(), ElementsAre("second-root"));
}

TEST_F(SceneTest, UnknownOrBrokenScenesAreReportedAndSurvived) {
  EXPECT_FALSE(world->LoadScene("nowhere"));
  EXPECT_TRUE(log.Contains("Scene 'nowhere' couldn't be loaded"));
  EXPECT_FALSE(world->LoadScene(99));
  // True means that the scene was found and its build begun, not that the build finished: the
  // exception is caught and logged, and objects made before it stay.
  EXPECT_TRUE(world->LoadScene("broken"));
  EXPECT_TRUE(log.Contains("Scene 'broken' failed while building: missing data"));
  EXPECT_THAT(RootNames(), ElementsAre("half-built"));
}

TEST_F(SceneTest, BuildIndexFollowsRegistrationAndLaterSources) {
  class FileScenes : public SceneSource {
   public:
    std::vector<std::string> SceneNames() const override { return {"from-file"}; }
    bool HasScene(std::string_view name) const override { return name == "from-file"; }
    void BuildScene(std::string_view, World& w) override { w.CreateObject("file-root"); }
  };
  world->AddSceneSource(std::make_unique<FileScenes>());
  ASSERT_TRUE(world->LoadScene(0));
  EXPECT_EQ(world->ActiveSceneName(), "first");
  // The source's names are numbered after the three registered scenes, so "from-file" gets index
  // 3.
  ASSERT_TRUE(world->LoadScene(3));
  EXPECT_THAT(RootNames(), ElementsAre("file-root"));
}

TEST_F(SceneTest, FindObjectByNameAndByPathSeesActiveObjectsOnly) {
  SceneObject* root = world->CreateObject("root");
  SceneObject* a = world->CreateObject("a");
  SceneObject* b = world->CreateObject("b");
  a->GetTransform()->SetParent(root->GetTransform());
  b->GetTransform()->SetParent(a->GetTransform());

  EXPECT_EQ(world->FindObject("b"), b);
  EXPECT_EQ(world->FindObject("root/a/b"), b);
  EXPECT_EQ(world->FindObject("/root/a"), a);
  EXPECT_EQ(world->FindObject("a/b"), nullptr) << "a path starts at a root";
  // Switching off "a" also hides "b" below it from both the name search and the path search,
  // though "b" itself was not touched.
  a->SetActive(false);
  EXPECT_EQ(world->FindObject("b"), nullptr);
  EXPECT_EQ(world->FindObject("root/a/b"), nullptr);
}

TEST_F(SceneTest, TagsAndLayers) {
  SceneObject* player = world->CreateObject("player");
  SceneObject* hidden = world->CreateObject("hidden");
  EXPECT_EQ(player->GetTag(), "Untagged");
  player->SetTag("Player");
  hidden->SetTag("Player");
  hidden->SetActive(false);
  EXPECT_EQ(world->FindWithTag("Player"), player);
  EXPECT_THAT(world->FindAllWithTag("Player"), ElementsAre(player));

  EXPECT_EQ(world->NameToLayer("UI"), 5);
  EXPECT_EQ(world->LayerToName(0), "Default");
  EXPECT_EQ(world->NameToLayer("Terrain"), -1);
  world->SetLayerName(8, "Terrain");
  EXPECT_EQ(world->NameToLayer("Terrain"), 8);
  player->SetLayer(8);
  // Layer 32 is refused, and the object keeps layer 8.
  player->SetLayer(32);
  EXPECT_EQ(player->GetLayer(), 8);
  EXPECT_EQ(world->LayerToName(40), "");
}

}  // namespace
}  // namespace engine::test
