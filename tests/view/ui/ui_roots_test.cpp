// UI roots, page frames and groups: GroupActive requests before and after start (a table), the guide
// registry's keys, screens moved under the root's layers, the page frame's groups, background and
// title through a screen's UIConfig, a replaced root, the scripts' use of each member, and a picture
// of a screen with a UI root, a page frame and named sprites.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_snapshot.h"
#include "named_sprites_fixture.h"
#include "view/render/anim_alpha.h"
#include "view/ui/group_active.h"
#include "view/ui/guide_helper.h"
#include "view/ui/image_extension.h"
#include "view/ui/localization.h"
#include "view/ui/t_raw_image.h"
#include "view/ui/ui_auto_path.h"
#include "view/ui/ui_auto_root.h"
#include "view/ui/ui_config.h"
#include "view/ui/ui_layout_manager.h"

namespace view_ui_test {
namespace {

using engine::LogLevel;
using Vantor::View::TRawImage;

// The helpers build component trees, and the cases drive them by direct calls or from Lua. Nothing
// here steps the world: a case calls Frame() itself when a start has to run.
class UiRootsTest : public NamedSpritesTest {
 protected:
  SceneObject* Object(const std::string& name, engine::Component* parent = nullptr, Vector2 size = {100, 100}) {
    return MakeRect(parent ? parent : canvas_, name, size)->GetSceneObject();
  }
  // A GroupActive over three groups of one object each, its start still to come.
  GroupActive* MakeGroups(std::vector<SceneObject*>& items) {
    SceneObject* owner = Object("groups");
    auto* groups = owner->AddComponent<GroupActive>();
    for (int i = 0; i < 3; ++i) {
      // Group i holds just item i, so an item's number in Shown() is also the index of its group.
      items.push_back(Object("item" + std::to_string(i), owner->GetTransform()));
      auto group = std::make_shared<GroupActive::Group>();
      group->items.emplace_back(items.back());
      groups->groups.push_back(group);
    }
    return groups;
  }
  // Lists the items whose own active flag is set, in order: items 0 and 2 on give "02", none gives
  // "-". A group wrongly left on shows up as an extra digit.
  static std::string Shown(const std::vector<SceneObject*>& items) {
    std::string shown;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->ActiveSelf()) shown += std::to_string(i);
    return shown.empty() ? "-" : shown;
  }

  // A root with eight layers under the canvas, a page frame of three parts in two groups, a title and
  // a fading background picture.
  struct Frame3 {
    UIAutoRoot* root;
    UILayoutManager* frame;
    std::vector<SceneObject*> parts;
    TRawImage* bg;
    engine::Text* title;
  };
  Frame3 MakeRoot() {
    Frame3 f{};
    SceneObject* rootObject = Object("UIRoot", nullptr, {1334, 750});
    auto* rootRect = rootObject->GetComponent<RectTransform>();
    SceneObject* page = Object("PageRoot", rootRect, {1334, 750});
    auto* pageRect = page->GetComponent<RectTransform>();
    for (const char* name : {"top", "left", "bottom"}) f.parts.push_back(Object(name, pageRect, {1334, 80}));
    SceneObject* bgObject = Object("bg", pageRect, {1334, 750});
    bgObject->AddComponent<engine::CanvasGroup>();
    bgObject->AddComponent<Vantor::View::AlphaAnimation>();
    f.bg = bgObject->AddComponent<TRawImage>();
    f.title = Object("title", pageRect, {400, 60})->AddComponent<engine::Text>();
    // Fields as a template sets them: before the frame's Awake.
    rootObject->SetActive(false);
    // Added while the root is inactive, so its Awake waits for the activation at the end, when the
    // groups, background and title are filled in. Activating earlier would wake it with empty
    // fields.
    f.frame = page->AddComponent<UILayoutManager>();
    for (SceneObject* part : f.parts) f.frame->allObjects.emplace_back(part);
    auto both = std::make_shared<UILayoutManager::Group>();
    // Group 0 is top and left (parts 0 and 1), group 1 is bottom (part 2). They share no part, so
    // parts[0] and parts[2] tell which group is up.
    both->showObjs = {engine::Ref<SceneObject>(f.parts[0]), engine::Ref<SceneObject>(f.parts[1])};
    auto bottom = std::make_shared<UILayoutManager::Group>();
    bottom->showObjs = {engine::Ref<SceneObject>(f.parts[2])};
    f.frame->groups = {both, bottom};
    f.frame->rimgSpecialBG = engine::Ref<TRawImage>(f.bg);
    f.frame->title = engine::Ref<engine::Text>(f.title);
    f.root = rootObject->AddComponent<UIAutoRoot>();
    // Eight layers give the ids 0 to 7; the script case expects nil for id 8.
    for (int i = 0; i < 8; ++i) f.root->children.emplace_back(Object("layer" + std::to_string(i), rootRect, {1334, 750}));
    f.root->pageui_root = engine::Ref<SceneObject>(page);
    rootObject->SetActive(true);
    return f;
  }
};

TEST_F(UiRootsTest, GroupRequestsBeforeAndAfterStart) {
  struct Case {
    const char* what;
    int selected;
    std::vector<std::string> steps;  // before start: "set N"; "start"; after: "set N", "next", "prev"
    std::string shown;
    int current;
  };
  // The first row traced: selectedGroup is 2, but "set 1" comes before the frame that runs start,
  // so group 1 is shown. The ends differ: next goes from 2 round to 0, previous at 0 stays there.
  // An index too high is ignored, while a negative one hides everything and leaves the index at
  // -1.
  const Case cases[] = {
      {"a request before start wins over selectedGroup", 2, {"set 1", "start"}, "1", 1},
      {"no request: selectedGroup", 2, {"start"}, "2", 2},
      {"selectedGroup -1 and no request: nothing", -1, {"start"}, "-", -1},
      {"next from the last wraps to the first", 2, {"start", "next"}, "0", 0},
      {"previous from the first stays", 0, {"start", "prev"}, "0", 0},
      {"next with nothing shown shows the first", -1, {"start", "next"}, "0", 0},
      {"previous with nothing shown shows the first", -1, {"start", "prev"}, "0", 0},
      {"an index past the groups changes nothing", 1, {"start", "set 5"}, "1", 1},
      {"a negative index hides all", 1, {"start", "set -1"}, "-", -1},
      {"asking again for the shown group keeps it", 1, {"start", "set 1"}, "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SceneObject*> items;
    GroupActive* groups = MakeGroups(items);
    groups->selectedGroup = c.selected;
    SetGlobal("g", static_cast<engine::Component*>(groups));
    for (const std::string& step : c.steps) {
      // Whatever is not one of the three words is read as "set N": substr(4) drops "set ", so "set
      // -1" becomes g:SetGroup(-1). A new kind of step needs its own branch before that fallback.
      if (step == "start") Frame();
      else if (step == "next") Run("g:NextGroup()");
      else if (step == "prev") Run("g:PreviousGroup()");
      else Run("g:SetGroup(" + step.substr(4) + ")");
    }
    EXPECT_EQ(Shown(items), c.shown);
    EXPECT_EQ(Eval("g.currentGroupIndex"), std::to_string(c.current));
    // The items are children of this object and go with it. The extra frame lets that finish
    // before the next row reuses their names.
    World().Destroy(groups->GetSceneObject());
    Frame();
  }
  std::vector<SceneObject*> items;
  GroupActive* groups = MakeGroups(items);
  Frame();
  SetGlobal("g", static_cast<engine::Component*>(groups));
  Run(R"lua(
assert(g:GetGroup(3) == nil and g:GetGroup(-1) == nil)
assert(g:GetGroup(0) ~= nil)
g.selectedGroup = 1
assert(g.selectedGroup == 1)
assert(#g.groups == 3)
)lua");
  // Switches one group's items on without a SetGroup request. Expecting exactly "2" also shows
  // that the script's selectedGroup = 1, written after start, did not bring group 1 up.
  groups->SetGroupItem(groups->GetGroup(2), true);
  EXPECT_EQ(Shown(items), "2");
}

TEST_F(UiRootsTest, GuideKeysTakeTheFirstFreeNumberAndComeFreeOnDisable) {
  SceneObject* a = Object("btn");
  SceneObject* b = Object("btn");
  auto* first = a->AddComponent<GuideHelper>();
  auto* second = b->AddComponent<GuideHelper>();
  EXPECT_EQ(first->selfkey, "btn");
  EXPECT_EQ(second->selfkey, "btn1");
  EXPECT_EQ(GuideHelper::Find("btn1"), b->GetComponent<RectTransform>());
  // Switching the object off frees "btn" while the second helper keeps "btn1". The next helper
  // therefore gets the bare name back, not "btn2".
  a->SetActive(false);
  EXPECT_EQ(GuideHelper::Find("btn"), nullptr);
  SceneObject* c = Object("btn");
  EXPECT_EQ(c->AddComponent<GuideHelper>()->selfkey, "btn");

  // forceSingle takes a taken name over.
  SceneObject* d = Object("other");
  // Off while the fields are set, so that the registration on activation sees guideName and
  // forceSingle and not just the object's name, "other".
  d->SetActive(false);
  auto* forced = d->AddComponent<GuideHelper>();
  forced->guideName = "btn";
  forced->forceSingle = true;
  d->SetActive(true);
  EXPECT_EQ(forced->selfkey, "btn");
  EXPECT_EQ(GuideHelper::Find("btn"), d->GetComponent<RectTransform>());

  SetGlobal("gh", static_cast<engine::Component*>(second));
  SetGlobal("rect", static_cast<engine::Component*>(a->GetComponent<RectTransform>()));
  // The rect given to AddKey belongs to the switched-off object, so a key can point at an inactive
  // one. Removing an unknown key does nothing. The new guideName becomes the key through
  // RegisterSelf().
  Run(R"lua(
assert(gh.guideName == "btn" and gh.selfkey == "btn1" and gh.forceSingle == false)
gh:AddKey("extra", rect)
assert(GuideHelper.Find("extra") == rect)
GuideHelper.RemoveKey("extra")
GuideHelper.RemoveKey("never")
assert(GuideHelper.Find("extra") == nil)
gh.guideName = "renamed"
gh:RegisterSelf()
assert(gh.selfkey == "renamed" and GuideHelper.Find("renamed") ~= nil)
)lua");
}

TEST_F(UiRootsTest, ScreensGoUnderTheirLayerAndTheFrameFollowsTheirConfig) {
  SceneObject* early = Object("early");
  early->AddComponent<UIAutoPath>();
  EXPECT_EQ(log_.Count(LogLevel::Warning, "UIAutoPath.instance is null"), 1);

  Frame3 f = MakeRoot();
  Frame();
  EXPECT_EQ(UIAutoRoot::instance().Get(), f.root);
  EXPECT_EQ(UILayoutManager::Instance().Get(), f.frame);
  // At start the root shows the frame's last group.
  EXPECT_FALSE(f.parts[0]->ActiveSelf());
  EXPECT_TRUE(f.parts[2]->ActiveSelf());

  // A popup goes last in its layer; a second one with layer 0 goes first.
  SceneObject* popup = Object("popup");
  // Kept off until uiType and the config are complete, because the screen is placed and its
  // settings reach the frame once it is switched on.
  popup->SetActive(false);
  auto* path = popup->AddComponent<UIAutoPath>();
  path->uiType = UIAutoPath::UIType::PopupUI;
  auto* config = popup->AddComponent<UIConfig>();
  config->titleName = "title_key";
  config->specialBg = engine::Ref<engine::Texture2D>(MakeTexture("bgtex", 8, 8));
  popup->SetActive(true);
  Frame();
  EXPECT_EQ(popup->GetTransform()->GetParent(), f.root->GetLayerById(4)->GetTransform());
  EXPECT_TRUE(path->bSet);
  // The config's group 0, its background fading in, the key as the title without a script function.
  EXPECT_TRUE(f.parts[0]->ActiveSelf() && f.parts[1]->ActiveSelf());
  EXPECT_FALSE(f.parts[2]->ActiveSelf());
  EXPECT_EQ(f.bg->GetTexture(), config->specialBg.Get());
  EXPECT_TRUE(f.bg->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(f.title->GetText(), "title_key");

  // Another screen showing the same picture: no fade, alpha 1; disabling the first hides it.
  auto* group = f.bg->GetSceneObject()->GetComponent<engine::CanvasGroup>();
  // Puts the alpha where a fade caught halfway would have it. Setting the texture already shown
  // must jump straight to 1; a fade that restarted would fail the check.
  group->SetAlpha(0.3f);
  f.frame->SetBg(config->specialBg.Get());
  EXPECT_EQ(group->GetAlpha(), 1.0f);
  // A screen whose picture the frame no longer shows leaves the background alone.
  engine::Texture2D* other = MakeTexture("other", 4, 4);
  // HideBg compares its texture with the one shown, and "other" is not "bgtex". A screen that
  // closes late thus cannot take away its successor's picture.
  f.frame->HideBg(other);
  EXPECT_TRUE(f.bg->GetSceneObject()->ActiveSelf());
  // Switching the screen off makes its config hide the background by its own picture. This time
  // the textures match, so the object goes off and texture, alpha and title are cleared.
  popup->SetActive(false);
  EXPECT_FALSE(f.bg->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(f.bg->GetTexture(), nullptr);
  EXPECT_EQ(group->GetAlpha(), 0.0f);
  EXPECT_EQ(f.title->GetText(), "");

  f.frame->SetGroup(2);
  EXPECT_EQ(log_.Count(LogLevel::Error, "Please set right index of layout!"), 1);

  // Perspective screens switch the root's camera by whether they bring their own.
  f.root->camera3d = engine::Ref<engine::Camera>(MakeCamera());
  struct Case {
    bool own;
    bool cameraOn;
  };
  // The order matters: the first round leaves the root's camera off, so the second passes only if
  // the screen really switches it back on.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SceneObject* screen = Object("perspective");
    screen->SetActive(false);
    auto* p = screen->AddComponent<UIAutoPath>();
    p->uiType = UIAutoPath::UIType::PerspectDUI;
    p->useSelfCamera3D = c.own;
    screen->SetActive(true);
    EXPECT_EQ(f.root->camera3d->IsEnabled(), c.cameraOn) << c.own;
  }
  // A layer the root lacks.
  f.root->children.resize(3);
  SceneObject* tip = Object("tip");
  tip->SetActive(false);
  tip->AddComponent<UIAutoPath>()->uiType = UIAutoPath::UIType::TipsUI;
  tip->SetActive(true);
  EXPECT_EQ(log_.Count(LogLevel::Warning, "UIAutoPath.Layer TipsUI is null"), 1);
}

TEST_F(UiRootsTest, ASecondRootTakesOverAndTheFirstGoingAwayLeavesIt) {
  Frame3 f = MakeRoot();
  SceneObject* second = Object("UIRoot2");
  auto* root2 = second->AddComponent<UIAutoRoot>();
  EXPECT_EQ(log_.Count(LogLevel::Warning, "ui root must only one"), 1);
  EXPECT_EQ(UIAutoRoot::instance().Get(), root2);
  // The first root is no longer the instance, so its destruction must leave root2 in place. A
  // teardown that cleared the instance without comparing would fail here.
  World().Destroy(f.root->GetSceneObject());
  Frame();
  EXPECT_EQ(UIAutoRoot::instance().Get(), root2);
  World().Destroy(second);
  Frame();
  EXPECT_EQ(UIAutoRoot::instance().Get(), nullptr);
}

TEST_F(UiRootsTest, ScriptsDriveTheRootFrameAndConfig) {
  Frame3 f = MakeRoot();
  Frame();
  SceneObject* screen = Object("screen");
  auto* config = screen->AddComponent<UIConfig>();
  SetGlobal("cfg", static_cast<engine::Component*>(config));
  SetGlobal("tex", static_cast<engine::Object*>(MakeTexture("scriptbg", 4, 4)));
  // SetGroup(0) moves the frame away from the config's layout 1, and OnDisable() clears title and
  // background; OnEnable() has to restore all three. That is why part 2, the bottom bar, is
  // expected on. The title reads "T:home" because fnGetvalue turns the key "home" into that text.
  Run(R"lua(
Localization.fnGetvalue = function(key) return "T:" .. key end
cfg.titleName = "home"
cfg.specialBg = tex
cfg.layoutIndex = 1
assert(cfg.layoutIndex == 1)
cfg:SetUIView()
local root = UIAutoRoot.instance
assert(root:GetLayerById(1) ~= nil and root:GetLayerById(8) == nil)
root:ResetPageUI()
local frame = UILayoutManager.Instance
frame:SetGroup(0)
cfg:OnDisable()
cfg:OnEnable()
)lua");
  EXPECT_EQ(f.title->GetText(), "T:home");
  EXPECT_EQ(f.bg->GetTexture()->GetName(), "scriptbg");
  EXPECT_TRUE(f.parts[2]->ActiveSelf());
  Run("UILayoutManager.Instance:HideAll()");
  EXPECT_FALSE(f.parts[2]->ActiveSelf());
}

TEST_F(UiRootsTest, APictureOfAScreenWithARootAPageFrameAndNamedSprites) {
  InstallIndex();
  Frame3 f = MakeRoot();
  f.bg->SetColor(engine::Color(0.15f, 0.2f, 0.35f, 1));
  f.bg->GetSceneObject()->GetComponent<RectTransform>()->SetSizeDelta(Vector2{1334, 750});
  for (std::size_t i = 0; i < f.parts.size(); ++i) {
    auto* bar = f.parts[i]->AddComponent<Vantor::View::TImage>();
    bar->SetColor(engine::Color(0.3f + 0.2f * static_cast<float>(i), 0.3f, 0.3f, 1));
    f.parts[i]->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2{0, 335.0f - 335.0f * static_cast<float>(i)});
  }
  // Runs the root's start first, which shows the frame's last group; the screen opened next then
  // sets its own layout over it.
  Frame();
  SceneObject* screen = Object("screen", nullptr, {800, 400});
  screen->SetActive(false);
  screen->AddComponent<UIAutoPath>()->uiType = UIAutoPath::UIType::PageUI;
  auto* config = screen->AddComponent<UIConfig>();
  config->specialBg = engine::Ref<engine::Texture2D>(MakeTexture("bg", 8, 8));
  screen->SetActive(true);
  const char* names[] = {"star", "moon", "hero", "plain"};
  std::vector<ImageExtension*> pictures;
  for (int i = 0; i < 4; ++i) {
    SceneObject* o = Object(names[i], screen->GetComponent<RectTransform>(), {120, 120});
    o->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2{-300.0f + 200.0f * static_cast<float>(i), 0});
    auto* image = o->AddComponent<Vantor::View::TImage>();
    auto* ext = o->AddComponent<ImageExtension>();
    ext->relativeImage = engine::Ref<Vantor::View::TImage>(image);
    ext->SetSpriteName(names[i]);
    ext->SetRatioSize(120, 120);
    pictures.push_back(ext);
  }
  // Waits for both the extensions and the loader behind them. A timeout ends the case here, since
  // a picture taken with sprites still loading would prove nothing.
  ASSERT_TRUE(RunUntil([&] {
    for (ImageExtension* p : pictures)
      if (p->isLoading()) return false;
    return Vantor::Loader::ResourcesLoader::IsIdle();
  }));
  // Gives the loaded sprites time to be drawn, as the snapshot shows the last recorded frame.
  Frame(2);
  for (ImageExtension* p : pictures) EXPECT_NE(p->relativeImage->GetSprite(), nullptr) << p->GetName();
  const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
  const fs::path file = keep ? fs::path(keep) : world_.Root() / "ui_root.png";
  std::string error;
  // An ASSERT, because file_size throws if the file does not exist. The size proves just that
  // something was written; the look is left to people.
  ASSERT_TRUE(engine::UISnapshot::Save(World(), file, error)) << error;
  EXPECT_GT(fs::file_size(file), 0u);
}

}  // namespace
}  // namespace view_ui_test
