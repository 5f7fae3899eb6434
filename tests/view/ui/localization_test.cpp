// Localised labels and sprite names: VuiLocalize from a language table (the design-time text as the
// key, kept; a missing key leaves the label; images renamed), Localization through its script
// function with its two warnings, and both driven from Lua.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/text/localization.h"
#include "named_sprites_fixture.h"
#include "view/ui/image_extension.h"
#include "view/ui/localization.h"
#include "view/ui/t_image.h"
#include "view/ui/vui_localize.h"

namespace view_ui_test {
namespace {

using engine::LogLevel;

class LocalizationTest : public NamedSpritesTest {
 protected:
  void LoadTable() {
    const std::string table = "title=Kingdom\nok=Accept\nicon_key=hero\n";
    Vantor::Localization::Load(Vantor::ByteView(reinterpret_cast<const std::uint8_t*>(table.data()), table.size()));
  }
  engine::Text* MakeLabel(const std::string& name, const std::string& text) {
    auto* label = MakeRect(canvas_, name, Vector2{200, 40})->GetSceneObject()->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
  }
};

TEST_F(LocalizationTest, LabelsTakeTheirTextFromTheTableKeepingTheDesignTimeKey) {
  LoadTable();
  engine::Text* label = MakeLabel("title", "title");
  auto* loc = label->GetSceneObject()->AddComponent<Vantor::VuiLocalize>();
  Frame();
  EXPECT_EQ(label->GetText(), "Kingdom");
  EXPECT_EQ(loc->key, "title");
  // Later enables localise again under the kept key, whatever the label shows now.
  label->SetText("changed");
  label->GetSceneObject()->SetActive(false);
  label->GetSceneObject()->SetActive(true);
  EXPECT_EQ(label->GetText(), "Kingdom");

  struct Case {
    const char* what;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {{"a key the table has", "ok", "Accept"}, {"a missing key", "nothing", "keep"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Text* other = MakeLabel(c.what, "keep");
    SetGlobal("loc", static_cast<engine::Component*>(other->GetSceneObject()->AddComponent<Vantor::VuiLocalize>()));
    Run(std::string("loc.key = '") + c.key + "'");
    Frame();
    EXPECT_EQ(other->GetText(), c.expected);
  }
  // Scripts write a value: a UI text shows it, an image's sprite takes it as its name; empty: nothing.
  auto* image = MakeRect(canvas_, "img", Vector2{10, 10})->GetSceneObject()->AddComponent<engine::Image>();
  image->SetSprite(MakeSprite("old", MakeTexture("t", 4, 4), engine::Rect(0, 0, 4, 4)));
  SetGlobal("imgloc", static_cast<engine::Component*>(image->GetSceneObject()->AddComponent<Vantor::VuiLocalize>()));
  SetGlobal("labloc", static_cast<engine::Component*>(loc));
  Run(R"lua(
imgloc.value = "renamed"
labloc.value = ""
labloc.value = "direct"
)lua");
  EXPECT_EQ(image->GetSprite()->GetName(), "renamed");
  EXPECT_EQ(label->GetText(), "direct");
}

TEST_F(LocalizationTest, SpriteNamesComeFromTheScriptFunctionOrAWarning) {
  RectTransform* rect = MakeRect(canvas_, "flag", Vector2{50, 50});
  SceneObject* object = rect->GetSceneObject();
  auto* image = object->AddComponent<Vantor::View::TImage>();
  auto* ext = object->AddComponent<ImageExtension>();
  ext->relativeImage = engine::Ref<Vantor::View::TImage>(image);
  auto* loc = object->AddComponent<Localization>();
  Frame();
  EXPECT_EQ(log_.Count(LogLevel::Warning, "null fnGetvaluetion on getting Language!"), 1);

  SetGlobal("loc", static_cast<engine::Component*>(loc));
  Run(R"lua(
Localization.fnGetvalue = function(key) return "hero" end
assert(Localization.fnGetvalue ~= nil)
loc:OnLocalize()
)lua");
  EXPECT_EQ(log_.Count(LogLevel::Warning, "flaghas not fill an Element key!"), 1);
  EXPECT_EQ(loc->image.Get(), ext);
  EXPECT_EQ(ext->GetSpriteName(), "");

  Run(R"lua(
Localization.fnGetvalue = function(key) return key == "flag_key" and "hero" or "?" end
loc.key = "flag_key"
loc:OnLocalize()
)lua");
  EXPECT_EQ(ext->GetSpriteName(), "hero");
  ASSERT_TRUE(RunUntil([&] { return !ext->isLoading(); }));
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->GetName(), "hero");

  // A restart closes the state: its function reads as unset.
  StartScripts();
  loc->OnLocalize();
  EXPECT_EQ(log_.Count(LogLevel::Warning, "null fnGetvaluetion on getting Language!"), 2);
}

}  // namespace
}  // namespace view_ui_test
