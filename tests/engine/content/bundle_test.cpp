// Bundles packed by vantor-pack from the fixture folders, opened and loaded through the engine:
// every asset kind, references across a dependency, background opens and loads, unloading that
// keeps or destroys, templates and scenes built through the type registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "asset_sources.h"
#include "bundle_packer.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/content/object_template.h"
#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "foundation/files/cutils.h"
#include "test_support/log_capture.h"
#include "test_support/temp_folder.h"
#include "test_support/temp_world.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using vantor_test::LogCapture;

// A plain struct used as the payload of a data asset. The counter afterLoads is not registered as
// a field, so a file cannot set it; it changes through the after-load hook alone.
struct Settings {
  std::string host;
  std::int64_t level = 0;
  std::vector<std::string> variants;
  int afterLoads = 0;
};

// Notes what its fields held when Awake ran, so tests can tell fields set before Awake from fields
// set later.
class Marker final : public Component {
 public:
  std::string label;
  std::int64_t count = 0;
  // This start value differs from any label used in the tests, so an Awake that never ran is told
  // apart from one that saw an empty label.
  std::string labelAtAwake = "<no awake>";
  Ref<Component> partner;  // a Marker (the class is not complete here)
  std::vector<Ref<Component>> partners;
  Ref<SceneObject> holder;
  std::string partnerAtAwake = "<no awake>";

 protected:
  void Awake() override {
    labelAtAwake = label;
    partnerAtAwake = partner ? static_cast<Marker*>(partner.Get())->label : "<none>";
  }
};

void RegisterTestClasses() {
  // The initialiser of a static local runs once per process, so the SetUp of later tests does not
  // register the classes again. Engine types go first because Marker names Component as its base.
  static bool done = [] {
    RegisterEngineTypes();
    ClassBuilder<Settings>("ContentTest.Settings")
        .Constructor<>()
        .Field("host", &Settings::host)
        .Field("level", &Settings::level)
        .Field("variants", &Settings::variants);
    // The hook receives an untyped pointer; the cast is valid because the hook is tied to the
    // class Settings.
    SetDataAssetAfterLoad(ClassOf<Settings>(), [](void* p) { static_cast<Settings*>(p)->afterLoads++; });
    ClassBuilder<Marker>("ContentTest.Marker")
        .Base<Component>()
        .Field("label", &Marker::label)
        .Field("count", &Marker::count)
        .Field("partner", &Marker::partner)
        .Field("partners", &Marker::partners)
        .Field("holder", &Marker::holder);
    return true;
  }();
  (void)done;
}

// The folder is declared before the world, so the world is destroyed first and the packed files
// outlast everything that was opened from them.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    fixtures_ = fs::path(VANTOR_TEST_DATA_DIR) / "content" / "fixtures";
  }
  // Packs one fixture folder and returns the path of the bundle. All bundles go into the same
  // output folder, so "ui" lies beside the "shared" it depends on.
  fs::path Pack(const char* folder) {
    return vantor_pack::PackBundle(fixtures_ / folder, out_ / "bundles", {}).file;
  }
  // Polls like a frame loop would, without blocking on anything but the worker's progress.
  template <class R>
  void WaitDone(R& request) {
    // Gives up after 20000 sleeps of 100 microseconds, at least 2 s in all. Calling IsDone matters
    // in itself, since a request can move to done when it is asked. The ASSERT below leaves just
    // this helper; the calling test goes on.
    for (int i = 0; i < 20000 && !request.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(100));
    ASSERT_TRUE(request.IsDone());
  }

  vantor_test::TempFolder out_{"vantor_content_"};
  fs::path fixtures_;
  vantor_test::TempWorld world_;
};

TEST_F(BundleTest, EveryAssetKindLoadsWithReferencesAcrossADependency) {
  // Opened before "ui", whose references to "tiles" are resolved in this bundle.
  Bundle* shared = Bundle::OpenFile(Pack("shared"));
  Bundle* ui = Bundle::OpenFile(Pack("ui"));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(ui->BundleName(), "ui.u3d");
  EXPECT_EQ(ui->Dependencies(), std::vector<std::string>{"shared.u3d"});

  auto* text = ui->LoadAsset<TextAsset>("readme", AssetType::Text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "hello bundle\n");
  EXPECT_EQ(ui->LoadAsset("README"), text);  // the same object again, name case ignored
  EXPECT_EQ(ui->LoadAsset<BytesAsset>("blob", AssetType::Bytes)->Bytes(), (std::vector<std::uint8_t>{0, 1, 2, 255, 254}));

  auto* icon = ui->LoadAsset<Texture2D>("icon", AssetType::Texture);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 2);
  Color32 topLeft = icon->GetPixel(0, 1);  // y counts from the bottom row
  EXPECT_EQ(topLeft.r, 1);
  EXPECT_EQ(topLeft.a, 4);

  auto* sprite = ui->LoadAsset<Sprite>("icon", AssetType::Sprite);
  ASSERT_NE(sprite, nullptr);
  // Same address as the texture loaded above: a sprite's reference yields the shared object, not a
  // decoded duplicate.
  EXPECT_EQ(sprite->GetTexture(), icon);
  EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 50.0f);
  EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.0f);

  auto* atlas = ui->LoadAsset<SpriteAtlas>("sheet", AssetType::Atlas);
  ASSERT_NE(atlas, nullptr);
  // Loaded after the atlas that uses it, so equal pointers show that following the reference and
  // asking by name lead to one object.
  auto* tiles = shared->LoadAsset<Texture2D>("tiles", AssetType::Texture);
  EXPECT_EQ(atlas->GetTexture(), tiles);  // resolved in the dependency
  ASSERT_NE(atlas->GetSprite("white"), nullptr);
  EXPECT_FLOAT_EQ(atlas->GetSprite("white")->GetRect().x, 3.0f);

  auto* material = ui->LoadAsset<Material>("panel", AssetType::Material);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->ShaderName(), "UI/Test");
  EXPECT_EQ(material->RenderQueue(), 3100);
  EXPECT_TRUE(material->IsKeywordEnabled("GRAY_ON"));
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
  EXPECT_EQ(material->GetTexture("_MainTex"), tiles);

  auto* shader = shared->LoadAsset<Shader>("ui", AssetType::Shader);
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->ShaderName(), "UI/Test");
  ASSERT_NE(shader->FindProperty("_Cutoff"), nullptr);
  EXPECT_FLOAT_EQ(shader->FindProperty("_Cutoff")->defaultValue.number, 0.5f);

  auto* clip = ui->LoadAsset<AudioClip>("beep", AssetType::AudioClip);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Samples(), 4);
  // Samples are counted per channel: 4 at 22050 Hz, not 8 for the two channels together.
  EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);

  auto* data = ui->LoadAsset<DataAsset>("settings", AssetType::DataAsset);
  ASSERT_NE(data, nullptr);
  auto settings = data->As<Settings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->host, "http://example.invalid/ver");
  EXPECT_EQ(settings->level, 7);
  EXPECT_EQ(settings->variants, (std::vector<std::string>{"hd", "sd"}));
  // The hook ran once for the one load, after the object was made.
  EXPECT_EQ(settings->afterLoads, 1);

  // A name that is not found gives null without an exception; the reason is left in LastError.
  EXPECT_EQ(ui->LoadAsset("nothing"), nullptr);
  EXPECT_NE(ui->LastError().find("no asset named 'nothing'"), std::string::npos);
  EXPECT_EQ(ui->LoadAllAssets(AssetType::Texture).size(), 1u);
  // Without a type the call returns one asset for every entry in the bundle's directory, so
  // nothing was skipped or failed.
  EXPECT_EQ(ui->LoadAllAssets().size(), ui->File().Entries().size());
}

TEST_F(BundleTest, TemplateInstantiatesWithFieldsSetBeforeAwake) {
  Bundle::OpenFile(Pack("shared"));
  Bundle* ui = Bundle::OpenFile(Pack("ui"));
  auto* tpl = ui->LoadAsset<ObjectTemplate>("button", AssetType::ObjectTemplate);
  ASSERT_NE(tpl, nullptr);
  SceneObject* a = tpl->Instantiate();
  // The second copy is made below the first, to check the parent argument.
  SceneObject* b = tpl->Instantiate(a->GetTransform());
  EXPECT_EQ(a->GetName(), "Button(Clone)");
  EXPECT_EQ(a->GetLayer(), 5);
  EXPECT_EQ(a->GetTag(), "Player");
  EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
  auto* marker = a->GetComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->label, "ok");
  EXPECT_EQ(marker->count, 3);
  // Had the fields been set after Awake, this would be empty while the label itself still read
  // "ok".
  EXPECT_EQ(marker->labelAtAwake, "ok");
  Transform* label = a->GetTransform()->Find("Label");
  ASSERT_NE(label, nullptr);
  // The child is stored inactive with its component switched off; both flags are its own and leave
  // the root active, as the last check shows.
  EXPECT_FALSE(label->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(label->GetSceneObject()->GetComponent<Marker>()->IsEnabled());
  EXPECT_EQ(b->GetTransform()->GetParent(), a->GetTransform());
  EXPECT_TRUE(a->ActiveInHierarchy());
}

// Fields may name objects and components of the template's own tree, in either direction; each copy
// points into itself, and a name that finds nothing is logged and reads as null.
TEST_F(BundleTest, TemplateFieldsNameObjectsAndComponentsOfTheirOwnTree) {
  fs::path src = out_ / "src" / "refs";
  fs::create_directories(src);
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the packer reads it.
  std::ofstream(src / "manager.template.json") << R"({"name": "Manager",
    "components": [{"type": "ContentTest.Marker", "fields": {"label": "root",
      "partners": [{"$object": "One", "$component": "ContentTest.Marker"},
                   {"$object": "One/Two", "$component": "ContentTest.Marker"},
                   {"$object": "Nobody", "$component": "ContentTest.Marker"}],
      "holder": {"$object": "One/Two"}}}],
    "children": [{"name": "One",
      "components": [{"type": "ContentTest.Marker", "fields": {"label": "one", "partner": {"$object": "", "$component": "ContentTest.Marker"}}}],
      "children": [{"name": "Two", "active": false,
        "components": [{"type": "ContentTest.Marker", "fields": {"label": "two",
          "partner": {"$object": "One", "$component": "No.Such.Class"}}}]}]}]})";
  Bundle* bundle = Bundle::OpenFile(vantor_pack::PackBundle(src, out_ / "bundles", {}).file);
  auto* tpl = bundle->LoadAsset<ObjectTemplate>("manager", AssetType::ObjectTemplate);
  ASSERT_NE(tpl, nullptr);
  // Capture starts after the load, so the counts below cover the two Instantiate calls.
  LogCapture log;
  SceneObject* first = tpl->Instantiate();
  SceneObject* second = tpl->Instantiate();
  for (SceneObject* copy : {first, second}) {
    auto* root = copy->GetComponent<Marker>();
    SceneObject* one = copy->GetTransform()->Find("One")->GetSceneObject();
    SceneObject* two = copy->GetTransform()->Find("One/Two")->GetSceneObject();
    // A reference that finds nothing keeps its place as null; the list is not shortened, so later
    // indices would stay right.
    ASSERT_EQ(root->partners.size(), 3u);
    EXPECT_EQ(root->partners[0].Get(), one->GetComponent<Marker>());
    EXPECT_EQ(root->partners[1].Get(), two->GetComponent<Marker>());
    EXPECT_EQ(root->partners[2].Get(), nullptr);
    // Here the reference names no component, so it yields the object itself, found although that
    // object is inactive.
    EXPECT_EQ(root->holder.Get(), two);
    // A child names its parent: set before Awake like any other field.
    EXPECT_EQ(one->GetComponent<Marker>()->partner.Get(), root);
    // The child saw its parent's label in Awake, so fields are filled across the whole tree before
    // the first Awake runs.
    EXPECT_EQ(one->GetComponent<Marker>()->partnerAtAwake, "root");
    // The object "One" exists but the class does not: the field stays null and an error is logged,
    // while the rest of the copy is built.
    EXPECT_EQ(two->GetComponent<Marker>()->partner.Get(), nullptr);
  }
  EXPECT_NE(first->GetComponent<Marker>()->partners[0].Get(), second->GetComponent<Marker>()->partners[0].Get());
  // One error for each of the two copies: references are resolved anew at every Instantiate.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "field 'partners': no object 'Nobody' below the root"), 2);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "field 'partner': object 'One' has no No.Such.Class"), 2);
}

// A node that lists a RectTransform is a UI object whose rectangle takes the stored fields; the others
// keep plain transforms.
TEST_F(BundleTest, TemplateNodesWithARectTransformAreUiObjects) {
  fs::path src = out_ / "src" / "ui_nodes";
  fs::create_directories(src);
  std::ofstream(src / "panel.template.json") << R"({"name": "Panel",
    "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 120},
      "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0}}}],
    "children": [{"name": "Plain", "components": [{"type": "ContentTest.Marker", "fields": {"label": "x"}}]}]})";
  Bundle* bundle = Bundle::OpenFile(vantor_pack::PackBundle(src, out_ / "bundles", {}).file);
  auto* tpl = bundle->LoadAsset<ObjectTemplate>("panel", AssetType::ObjectTemplate);
  ASSERT_NE(tpl, nullptr);
  SceneObject* panel = tpl->Instantiate();
  // Gives the object's transform as a rectangle, or null for an object with a plain one, hence the
  // ASSERT before it is used.
  RectTransform* rect = RectTransform::Of(panel);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->GetSizeDelta(), Vector2(300, 120));
  EXPECT_EQ(rect->GetAnchorMax(), Vector2(1, 0));
  EXPECT_EQ(panel->GetComponents().size(), 1u);  // the rectangle is its transform, not a second one
  // Being the child of a UI object is not enough; the node itself has to list a RectTransform.
  SceneObject* plain = panel->GetTransform()->Find("Plain")->GetSceneObject();
  EXPECT_FALSE(plain->GetTransform()->IsRectTransform());
}

TEST_F(BundleTest, UnknownComponentClassFailsTheTemplateLoad) {
  fs::path src = out_ / "src" / "bad";
  fs::create_directories(src);
  std::ofstream(src / "t.template.json") << R"({"name": "X", "components": [{"type": "No.Such.Class"}]})";
  // Packing and opening both succeed with the unknown class. The name is checked when the template
  // is loaded, so the error belongs to that load and not to the open.
  Bundle* bad = Bundle::OpenFile(vantor_pack::PackBundle(src, out_ / "bundles", {}).file);
  EXPECT_EQ(bad->LoadAsset("t", AssetType::ObjectTemplate), nullptr);
  EXPECT_NE(bad->LastError().find("No.Such.Class is not a registered component class"), std::string::npos);
}

TEST_F(BundleTest, SceneOfAnOpenBundleLoadsByName) {
  Bundle::OpenFile(Pack("shared"));
  Bundle* ui = Bundle::OpenFile(Pack("ui"));
  // Both the scene and the bundle it depends on must be open by now, since the scene is looked up
  // by name in this bundle.
  auto request = ui->LoadScene("main", LoadSceneMode::Single);
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->IsDone());  // outside a frame the load happens at once
  EXPECT_FALSE(request->Failed());
  EXPECT_EQ(world_->ActiveSceneName(), "main");
  SceneObject* cam = world_->FindObject("Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->GetComponent<Marker>()->label, "cam");
  EXPECT_NE(world_->FindObject("Canvas/Panel"), nullptr);
  // "readme" exists but as a text, so no request is made at all, unlike a load that starts and
  // then fails.
  EXPECT_EQ(ui->LoadScene("readme", LoadSceneMode::Single), nullptr);  // not a scene
}

TEST_F(BundleTest, BackgroundOpenAndLoadArePolled) {
  auto open = Bundle::OpenFileAsync(Pack("shared"));
  WaitDone(*open);
  Bundle* shared = open->GetBundle();
  // The request's own error text is printed if the open failed, since a background failure has no
  // exception to show.
  ASSERT_NE(shared, nullptr) << open->Error();
  EXPECT_TRUE(open->IsDone());  // still done once its result is taken
  auto load = shared->LoadAssetAsync("tiles", AssetType::Texture);
  WaitDone(*load);
  auto* tiles = dynamic_cast<Texture2D*>(load->GetAsset());
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->Width(), 4);
  // A direct load after a background one returns the object already made.
  EXPECT_EQ(shared->LoadAsset("tiles", AssetType::Texture), tiles);  // the same object
  ASSERT_EQ(load->AllAssets().size(), 1u);  // a single load lists its one asset
  EXPECT_EQ(load->AllAssets()[0].Get(), tiles);
  EXPECT_EQ(load->GetAsset(), tiles);
  auto all = shared->LoadAllAssetsAsync();
  WaitDone(*all);
  EXPECT_EQ(all->AllAssets().size(), 2u);

  // A file that does not exist still gives a request; the failure shows once the request is done,
  // as a null bundle and an error text.
  auto missing = Bundle::OpenFileAsync(out_ / "none.u3d");
  WaitDone(*missing);
  EXPECT_EQ(missing->GetBundle(), nullptr);
  EXPECT_NE(missing->Error().find("cannot open bundle"), std::string::npos);
  EXPECT_TRUE(missing->IsDone());

  // Thirty zero bytes cannot pass for a bundle. The name given to OpenBytesAsync stands in for a
  // file name in the message.
  std::vector<std::uint8_t> junk(30, 0);
  auto damaged = Bundle::OpenBytesAsync(junk, "junk");
  WaitDone(*damaged);
  EXPECT_EQ(damaged->GetBundle(), nullptr);
  EXPECT_NE(damaged->Error().find("junk: not a content bundle"), std::string::npos);
}

TEST_F(BundleTest, AFailedBackgroundLoadIsReportedOnce) {
  // Writes the bundle directly, since the packer would refuse a source that is not a readable
  // picture.
  BundleWriter writer("broken");
  const std::vector<std::uint8_t> junk(16, 0x5a);
  writer.AddAsset(AssetType::Texture, "tiles", junk);  // not a picture: decoding fails
  writer.WriteFile(out_ / "broken.u3d");
  Bundle* broken = Bundle::OpenFile(out_ / "broken.u3d");
  LogCapture log;
  auto load = broken->LoadAssetAsync("tiles", AssetType::Texture);
  WaitDone(*load);
  EXPECT_EQ(load->GetAsset(), nullptr);
  EXPECT_FALSE(load->Error().empty());
  // Polling, taking the asset and reading the error must not log the failure again.
  EXPECT_EQ(log.CountErrors(), 1u);
}

TEST_F(BundleTest, BackgroundLoadsOfRawAssetsCopyTheirPayloadOrFailOnDamage) {
  BundleWriter writer("raw");
  const std::string text(5000, 't');
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 250};
  writer.AddAsset(AssetType::Text, "notes", {text.begin(), text.end()});
  writer.AddAsset(AssetType::Bytes, "blob", bytes);
  // The writer puts "notes" before "blob", and the test relies on that order twice: for the index
  // in AllAssets and for the blob being last in the file.
  writer.WriteFile(out_ / "raw.u3d");
  std::vector<std::uint8_t> file;
  {
    std::ifstream in(out_ / "raw.u3d", std::ios::binary);
    // Reads the whole file into memory, where one byte can be changed later; the inner block
    // closes the stream.
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  Bundle* good = Bundle::OpenBytes(file, "good");
  auto notes = good->LoadAssetAsync("notes", AssetType::Text);
  // Started while the load of "notes" may still be running, so two requests cover the same asset
  // at once. Both must finish with it.
  auto all = good->LoadAllAssetsAsync();
  WaitDone(*notes);
  WaitDone(*all);
  auto* loaded = dynamic_cast<TextAsset*>(notes->GetAsset());
  ASSERT_NE(loaded, nullptr) << notes->Error();
  EXPECT_EQ(loaded->Text(), text);
  ASSERT_EQ(all->AllAssets().size(), 2u);
  auto* blob = dynamic_cast<BytesAsset*>(all->AllAssets()[1].Get());
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->Bytes(), bytes);
  // Both buffers hold a bundle of the same name, and a second open of a name in use is refused, so
  // this one has to go first.
  good->Unload(true);

  // A damaged payload gives no asset at all, not the (empty) buffer made ready for it.
  file[file.size() - 2] ^= 0xFF;  // inside the last payload, the bytes
  // Opening does not read payloads through, so the damage stays unnoticed until the blob is
  // loaded.
  Bundle* flipped = Bundle::OpenBytes(file, "flipped");
  LogCapture log;
  auto damaged = flipped->LoadAssetAsync("blob", AssetType::Bytes);
  WaitDone(*damaged);
  EXPECT_EQ(damaged->GetAsset(), nullptr);
  EXPECT_NE(damaged->Error().find("is damaged (CRC mismatch)"), std::string::npos);
  auto rest = flipped->LoadAllAssetsAsync();
  WaitDone(*rest);
  // Loading everything leaves out the damaged blob and still delivers the text.
  ASSERT_EQ(rest->AllAssets().size(), 1u);
  EXPECT_NE(dynamic_cast<TextAsset*>(rest->AllAssets()[0].Get()), nullptr);
}

TEST_F(BundleTest, SmallRawLoadsAreCopiedAtOnceAndSeenDoneAtTheNextCheck) {
  // Small texts are copied on the spot, large ones on the worker; both read as running when first
  // asked, as a background load does, and give their whole payload.
  struct Case {
    const char* name;
    std::size_t size;
    bool copiedAtOnce;
  };
  // The limit belongs to the small side: 16384 bytes are still copied at once, while 40960 go to
  // the worker.
  const Case cases[] = {{"small", 2048, true}, {"limit", 16 * 1024, true}, {"large", 40 * 1024, false}};
  BundleWriter writer("sizes");
  for (const Case& c : cases) {
    // Each text repeats the first letter of its own name, 2048 times "s" for the first, so a
    // payload mixed up with another or cut short would show.
    const std::string text(c.size, c.name[0]);
    writer.AddAsset(AssetType::Text, c.name, {text.begin(), text.end()});
  }
  writer.WriteFile(out_ / "sizes.u3d");
  Bundle* bundle = Bundle::OpenFile(out_ / "sizes.u3d");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto load = bundle->LoadAssetAsync(c.name, AssetType::Text);
    if (c.copiedAtOnce) {
      // The order of these two checks is the point: the first call reports running and the second
      // done, with no wait between. The large text is left out because the worker's timing is not
      // fixed.
      EXPECT_FALSE(load->IsDone());
      EXPECT_TRUE(load->IsDone());
    }
    WaitDone(*load);
    auto* text = dynamic_cast<TextAsset*>(load->GetAsset());
    ASSERT_NE(text, nullptr) << load->Error();
    EXPECT_EQ(text->Text(), std::string(c.size, c.name[0]));
  }
  // One copied at once and then unloaded before it was seen done still reports the unload.
  auto late = bundle->LoadAssetAsync("small", AssetType::Text);
  // Comes before the first IsDone, so the copy is already made but the request has not yet handed
  // it over.
  bundle->Unload(true);
  WaitDone(*late);
  EXPECT_EQ(late->GetAsset(), nullptr);
  EXPECT_NE(late->Error().find("unloaded"), std::string::npos);
}

TEST_F(BundleTest, LoadFinishingAfterUnloadReportsAnError) {
  Bundle* shared = Bundle::OpenFile(Pack("shared"));
  auto load = shared->LoadAssetAsync("tiles", AssetType::Texture);
  // Whether or not the worker has finished decoding by now, the result is taken later, in
  // WaitDone, and by then the bundle is gone. Both timings must end in the same error.
  shared->Unload(true);
  WaitDone(*load);
  EXPECT_EQ(load->GetAsset(), nullptr);
  EXPECT_NE(load->Error().find("unloaded"), std::string::npos);
}

TEST_F(BundleTest, UnloadKeepsOrDestroysTakenAssets) {
  fs::path file = Pack("shared");
  Bundle* shared = Bundle::OpenFile(file);
  // These references read as null once their object is destroyed, which a raw pointer could not
  // show. After Unload the pointer shared must not be used.
  Ref<Bundle> bundleRef(shared);
  Ref<Asset> kept(shared->LoadAsset("tiles"));
  shared->Unload(false);
  EXPECT_TRUE(bundleRef == nullptr);
  EXPECT_TRUE(kept);  // still alive, owned by the store

  Bundle* again = Bundle::OpenFile(file);  // the name is free again
  Ref<Asset> destroyed(again->LoadAsset("tiles"));
  // The reopened bundle makes a new object and does not pick up the one left over from the first
  // open.
  EXPECT_NE(destroyed.Get(), kept.Get());
  again->Unload(true);
  EXPECT_TRUE(destroyed == nullptr);
  // The second Unload destroys what the second bundle loaded; the older asset no longer belongs to
  // any bundle and stays.
  EXPECT_TRUE(kept);
}

TEST_F(BundleTest, ASecondOpenOfTheSameBundleIsRefused) {
  fs::path file = Pack("shared");
  Bundle::OpenFile(file);
  try {
    Bundle::OpenFile(file);
    // Reached when the second open did not throw.
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("bundle 'shared.u3d' is already open"), std::string::npos);
  }
}

TEST_F(BundleTest, DamagedPayloadFailsTheLoadWithTheReason) {
  fs::path file = Pack("shared");
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Inverting all eight bits is sure to change the byte, whatever its value was.
  bytes[bytes.size() - 3] ^= 0xFF;  // the last payload
  Bundle* b = Bundle::OpenBytes(bytes, "flipped");
  std::size_t failed = 0;
  // Adds 1 for each name whose load gives null. A total of 1 shows that the damage stays with one
  // asset and the others still load.
  for (const auto& name : b->AssetNames()) failed += b->LoadAsset(name) == nullptr;
  EXPECT_EQ(failed, 1u);
  EXPECT_NE(b->LastError().find("is damaged (CRC mismatch)"), std::string::npos);
}

// A RIFF WAVE file of 16-bit PCM with no samples.
std::string EmptyWav(std::uint16_t channels) {
  // Both helpers write the low byte first, as RIFF requires: 36 becomes the bytes 36, 0, 0, 0.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The size 36 counts what follows that field: 4 for "WAVE", 8 + 16 for the format chunk and 8
  // for the header of the empty data chunk. With 17 channels a sample frame takes 2 x 17 = 34
  // bytes, and a second 8000 x 34 = 272000.
  return "RIFF" + u32(36) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(channels) + u32(8000) +
         u32(8000u * 2 * channels) + u16(static_cast<std::uint16_t>(2 * channels)) + u16(16) + "data" + u32(0);
}

TEST_F(BundleTest, PackerRefusesBadSources) {
  struct Case {
    const char* file;
    std::string content;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a.material.json", R"({"properties": {}})", "field 'shader' is missing"},
      {"a.png", "not a png", "not a readable PNG image"},
      {"a.wav", "RIFF", "not a RIFF WAVE file"},
      // well-formed WAV, but no clip the reader takes
      {"a.wav", EmptyWav(17), "field 'channels' must lie in [1, 16]"},
      {"a.zzz", "", "unknown kind of source file"},
      {"a.sprite.json", "{", "parse error"},
      {"bundle.json", R"({"name": "../escape.u3d"})", "must be a relative path without '..'"},
  };
  for (const Case& c : cases) {
    fs::path src = out_ / "bad" / c.file;
    // Clears the folder of the case before, whose bad file would otherwise be packed too and could
    // fail first with its own message.
    fs::remove_all(src.parent_path());
    fs::create_directories(src.parent_path());
    std::ofstream(src) << c.content;
    try {
      // Builds in memory and must throw; the line after it is reached when the bad source was
      // accepted.
      vantor_pack::BuildBundle(src.parent_path(), {});
      ADD_FAILURE() << c.file;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.file << ": " << e.what();
    }
  }
}

// Source files find their kind through the kinds table: by NAME.KIND.json for described kinds, else
// by extension, ignoring case.
TEST(PackerSources, FilesAreClassifiedByTheKindsTable) {
  struct Case {
    const char* file;
    std::optional<AssetType> type;
    const char* assetName;
  };
  // An empty type means the file is refused. Folders are dropped from the asset name and its case
  // is kept, so "Cfg.Data.JSON" gives "Cfg". Where the middle part names no described kind, just
  // the extension goes and "a.texture" remains.
  const std::vector<Case> cases = {
      {"ui/icon.png", AssetType::Texture, "icon"},
      {"Readme.TXT", AssetType::Text, "Readme"},
      {"config.json", AssetType::Text, "config"},
      {"init.lua", AssetType::Text, "init"},
      {"blob.bin", AssetType::Bytes, "blob"},
      {"beep.WAV", AssetType::AudioClip, "beep"},
      {"DejaVuSans.TTF", AssetType::Font, "DejaVuSans"},
      {"hud.sprite.json", AssetType::Sprite, "hud"},
      {"sheet.atlas.json", AssetType::Atlas, "sheet"},
      {"Cfg.Data.JSON", AssetType::DataAsset, "Cfg"},
      {"main.scene.json", AssetType::Scene, "main"},
      {"a.texture.json", AssetType::Text, "a.texture"},  // a raw kind is no description
      {"a.any.json", AssetType::Text, "a.any"},
      {"a.zzz", std::nullopt, ""},
      {"png", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto source = vantor_pack::ClassifySource(c.file);
    // Must stop the test on a mismatch, as both optionals are dereferenced below.
    ASSERT_EQ(source.has_value(), c.type.has_value()) << c.file;
    if (!source) continue;
    EXPECT_EQ(source->type, *c.type) << c.file;
    EXPECT_EQ(source->assetName, c.assetName) << c.file;
  }
}

TEST_F(BundleTest, HashedNamesNameTheBundleAndItsDependencies) {
  // With the option set, the bundle's own name and the names of its dependencies must be hashed by
  // the same function, or "ui" would look for a "shared" that is not stored under that name.
  engine::BundleWriter w = vantor_pack::BuildBundle(fixtures_ / "ui", {true});
  EXPECT_EQ(w.Name(), Vantor::Utils::CUtils::GetRightFileName("ui.u3d"));
  EXPECT_EQ(w.Dependencies(), std::vector<std::string>{Vantor::Utils::CUtils::GetRightFileName("shared.u3d")});
  EXPECT_TRUE(w.Name().ends_with(".u3d"));
  // 32 characters of hash and 4 for ".u3d".
  EXPECT_EQ(w.Name().size(), 32u + 4u);
}

TEST_F(BundleTest, PackerExecutableBuildsAProject) {
  fs::path project = out_ / "project";
  fs::create_directories(project);
  // The project is built from copies, so the run works on the temporary folder and leaves the
  // fixtures alone.
  fs::copy(fixtures_ / "shared", project / "shared", fs::copy_options::recursive);
  fs::copy(fixtures_ / "ui", project / "ui", fs::copy_options::recursive);
  std::ofstream(project / "index.json") << R"({"appNumVersion": 3, "bands": {"ui.u3d": 256}})";
  // Sends both output streams to a file, which keeps the test's own output clear.
  std::string command = std::string(VANTOR_PACK_EXE) + " all " + project.string() + " --out " +
                        (out_ / "built").string() + " > " + (out_ / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::exists(out_ / "built" / "ui.u3d"));
  // Besides the bundles the run writes an index, itself a bundle that can be read without opening
  // it through the engine.
  BundleFile index = BundleFile::FromFile(out_ / "built" / "filemanifest.u3d");
  EXPECT_NE(index.Find("filemanifest", AssetType::DataAsset), nullptr);
  // Without arguments the program must end with a non-zero status, so that a build script calling
  // it wrongly stops.
  std::string usage = std::string(VANTOR_PACK_EXE) + " > /dev/null 2>&1";
  EXPECT_NE(std::system(usage.c_str()), 0);
}

}  // namespace
