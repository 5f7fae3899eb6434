/*
 * Exercises the loader from a scene component. Start brings up the loader, and once the file
 * manifest has loaded it starts LoadLoop, which loads one prefab again and again, creating and
 * destroying an instance each time. Loader callbacks and the loop meet only in a LoadWait block:
 * the callbacks fill it and the loop polls it. WebRequests and LoadUi take the other route and
 * wait directly on the operation the loader returns.
 */
#include "loader/ab_load_test.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "loader/cache_manager.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {

// Shared with the loader's callbacks, so a callback that fires after the component is gone writes
// into this block, never into the routine's frame.
struct LoadWait {
  bool done = false;
  bool failed = false;
  engine::Variant data;
};

// Null for an empty or non-object variant, for an object that is gone and for an object of another
// class, so callers need only one test.
engine::ObjectTemplate* TemplateOf(const engine::Variant& data) {
  if (data.GetKind() != engine::Variant::Kind::Object) return nullptr;
  return dynamic_cast<engine::ObjectTemplate*>(data.AsObject().Get());
}

// Both callbacks share ownership of the block. A cached asset is answered inside LoadAsset, so
// done may already be true when this returns.
std::shared_ptr<LoadWait> StartLoad(const std::string& bundle, const std::string& asset) {
  auto wait = std::make_shared<LoadWait>();
  ResourcesLoader::LoadAsset(
      bundle, asset, &CacheManager::Typeof_Object(),
      [wait](CRequest* req) {
        wait->data = req->data;
        wait->done = true;
      },
      [wait](CRequest*) {
        wait->failed = true;
        wait->done = true;
      },
      0);
  return wait;
}

}  // namespace

void ABLoadTest::Start() {
  ResourcesLoader::Initialize();
  // The manifest callback can run after this component is destroyed; Get() then gives null and no
  // routine is started.
  engine::Ref<ABLoadTest> self(this);
  ManifestManager::LoadFileManifest([self] {
    engine::Log::Info("TestLoadAB");
    if (ABLoadTest* test = self.Get()) test->StartRoutine(test->LoadLoop());
  });
}

engine::Routine ABLoadTest::LoadLoop() {
  co_await engine::WaitForSeconds{3.0f};
  const std::string bundle = CUtils::GetRightFileName(assetName + ".u3d");
  // Named frame locals rather than temporaries inside the loop's co_await: both live as long as the
  // routine.
  std::shared_ptr<LoadWait> wait;
  // The predicate holds wait by reference, so this one wait object serves each new block the loop
  // assigns; the null test covers the time before the first load.
  engine::WaitUntil loaded([&wait] { return wait && wait->done; });
  while (true) {
    CUtils::DebugCastTime("ResourcesLoad");
    wait = StartLoad(bundle, assetName);
    co_await loaded;
    // One failed load ends the routine for good, without counting the pass.
    if (wait->failed) {
      engine::Log::Warning("ABLoadTest: loading " + assetName + " failed");
      co_return;
    }
    CUtils::DebugCastTime("complete" + assetName);
    // The instance is destroyed as soon as it is made, so copies do not pile up over the passes. A
    // loaded object that is not a template skips this step but still counts as a completed load.
    if (engine::ObjectTemplate* prefab = TemplateOf(wait->data)) {
      GetSceneObject()->GetWorld().Destroy(prefab->Instantiate());
    }
    ++completedLoads;
    co_await engine::WaitForSeconds{1.32f};
  }
}

engine::Routine ABLoadTest::WebRequests() {
  for (const std::string* url : {&testPageUrl, &testPictureUrl, &testBundleUrl}) {
    if (url->empty()) continue;
    // The type is chosen by which member the pointer refers to, not by its text, so two members
    // holding the same address still get their own types.
    const LoadType* type = url == &testPictureUrl  ? &CacheManager::Typeof_Texture2D()
                           : url == &testBundleUrl ? &CacheManager::Typeof_AssetBundle
                                                   : &CacheManager::Typeof_String;
    // The named pointer keeps the operation alive while the routine is suspended on it. Awaiting
    // inside the loop also makes the requests run one after another.
    std::shared_ptr<HttpLoadOperation> op = ResourcesLoader::HttpRequestCoroutine(*url, {}, type);
    co_await *op;
    const engine::Variant& data = op->GetAsset();
    // AsString is reached only for a string; other results are logged by the name of their kind.
    const std::string shown = data.GetKind() == engine::Variant::Kind::String ? data.AsString()
                                                                              : std::string(engine::Variant::KindName(data.GetKind()));
    engine::Log::Info("onTextComp.key=" + *url + ",data=" + shown);
  }
}

engine::Routine ABLoadTest::LoadUi() {
  const std::string name = "ui_game_loading";
  std::shared_ptr<AssetBundleLoadAssetOperation> op =
      ResourcesLoader::LoadAssetCoroutine(CUtils::GetRightFileName(name + ".u3d"), name, &CacheManager::Typeof_Object(), 0);
  co_await *op;
  if (engine::ObjectTemplate* prefab = op->GetAsset<engine::ObjectTemplate>()) {
    engine::Log::Info("req is down " + prefab->GetName());
    prefab->Instantiate();
  }
}

int ABLoadTest::AllocationTest() {
  // The keys 0 to 5999 are distinct, so no emplace is dropped and the four containers add up to 4
  // * 6000 = 24000.
  constexpr int kEntries = 6000;
  std::map<int, std::string> dictionary;
  std::unordered_map<int, int> hashTable;
  std::vector<int> array(kEntries);
  std::vector<std::string> list;
  list.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    dictionary.emplace(i, std::to_string(i));
    hashTable.emplace(i, i);
    array[static_cast<std::size_t>(i)] = i;
    list.push_back(std::to_string(i));
  }
  return static_cast<int>(dictionary.size() + hashTable.size() + array.size() + list.size());
}

void RegisterABLoadTest() {
  engine::ClassBuilder<ABLoadTest>("Vantor.Loader.ABLoadTest")
      .Base<engine::Component>()
      .Field("assetName", &ABLoadTest::assetName);
}

}  // namespace Vantor::Loader
