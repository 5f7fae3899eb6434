// The grey-out panel: the state recorded before the start and applied at it, graphics of an animated
// TButton keeping their colour while their control still turns off, restoring to the kept or to white
// colours, adding, removing and dropping destroyed graphics, the two materials made once; all from Lua.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "view/ui/t_button.h"
#include "view/ui/u_panel_gray.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::Color;

// Greys panels of images and buttons, then restores them, checking colours on the images
// themselves. A panel pairs each graphic with a kept colour at the same index. That pairing is
// made when the panel wakes, by UpdateGraphics or by AddGraphic, and SetGray(false) reads it back.
// SetGray touches graphics only once the panel has started, so both tests run a Frame before
// expecting grey. The first test sets the panel up from C++ with buttons, the second drives the
// list from Lua.
const Color kGrey{1, 0, 1, 0};
const Color kWhite{1, 1, 1, 1};

class PanelGrayTest : public ViewUiTest {
 protected:
  // Without a parent the image goes straight under the canvas, outside any root that a test later
  // hands to UpdateGraphics.
  engine::Image* MakeImage(const std::string& name, const Color& color, engine::Component* parent = nullptr) {
    auto* image = MakeRect(parent ? parent : canvas_, name)->GetSceneObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
};

TEST_F(PanelGrayTest, GreyBeforeTheStartIsAppliedAtTheStart) {
  engine::Image* red = MakeImage("red", Color(1, 0, 0, 1));
  engine::Image* animated = MakeImage("animated", Color(0, 1, 0, 1));
  auto* animatedButton = animated->GetSceneObject()->AddComponent<TButton>();
  // The Animation transition is what sets this button apart from the plain one; its image is the
  // one expected to stay green.
  animatedButton->transition = engine::Selectable::Transition::Animation;
  auto* plainButton = red->GetSceneObject()->AddComponent<TButton>();
  // Starts true so that only a notification carrying false can make the later check pass.
  bool noticed = true;
  plainButton->interactableChanged->AddListener([&](bool v) { noticed = v; });

  SceneObject* object = MakeRect(canvas_, "panel")->GetSceneObject();
  // Kept inactive while the lists are filled, because the panel drops absent graphics and records
  // colours as it wakes.
  object->SetActive(false);
  auto* panel = object->AddComponent<UPanelGray>();
  // Three entries, the last an empty reference: two remain after waking, and colors gets exactly
  // two entries to match.
  panel->images = {engine::Ref<engine::Graphic>(red), engine::Ref<engine::Graphic>(animated), {}};
  panel->selectables = {engine::Ref<engine::Selectable>(plainButton), engine::Ref<engine::Selectable>(animatedButton)};
  object->SetActive(true);
  EXPECT_EQ(panel->images.size(), 2u) << "absent graphics dropped when it wakes";
  EXPECT_EQ(panel->colors, (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1)}));

  panel->SetGray(true);
  EXPECT_EQ(red->GetColor(), Color(1, 0, 0, 1)) << "before the start only recorded";
  EXPECT_TRUE(plainButton->GetInteractable());
  // The first frame runs the panel's start, which applies the grey recorded above.
  Frame();
  EXPECT_TRUE(panel->isStart);
  EXPECT_EQ(red->GetColor(), kGrey);
  EXPECT_EQ(animated->GetColor(), Color(0, 1, 0, 1)) << "an animated button keeps its colour";
  EXPECT_FALSE(animatedButton->GetInteractable()) << "but its control still turns off";
  EXPECT_FALSE(plainButton->GetInteractable());
  EXPECT_FALSE(noticed) << "a TButton turns off through its own property";

  // Once started, the call takes effect at once, so no Frame is needed before the checks.
  panel->SetGray(false);
  EXPECT_EQ(red->GetColor(), Color(1, 0, 0, 1));
  EXPECT_TRUE(plainButton->GetInteractable() && animatedButton->GetInteractable());

  // The materials are static and shared between panels; the raw pointer is kept to compare after
  // another panel has woken.
  engine::Material* text = UPanelGray::textMat().Get();
  engine::Material* image = UPanelGray::imageMat().Get();
  ASSERT_TRUE(text && image);
  EXPECT_EQ(text->ShaderName(), "UI/RGB_A_Text");
  EXPECT_EQ(image->ShaderName(), "UI/TGUIGraphic");
  EXPECT_EQ(image->GetName(), "TGUIGraphic");
  MakeRect(canvas_, "second")->GetSceneObject()->AddComponent<UPanelGray>();
  EXPECT_EQ(UPanelGray::textMat().Get(), text) << "made once";
}

// Follows one list through its changes: a and b come from the root, extra and doomed are added to
// give four, extra is removed to leave three, and dropping the destroyed one leaves two.
TEST_F(PanelGrayTest, ScriptsGreyRestoreAddAndRemove) {
  RectTransform* root = MakeRect(canvas_, "root");
  engine::Image* a = MakeImage("a", Color(1, 0, 0, 1), root);
  engine::Image* b = MakeImage("b", Color(0, 0, 1, 1), root);
  // This one and doomed sit outside root, so UpdateGraphics(root) leaves them for AddGraphic to
  // bring in.
  engine::Image* extra = MakeImage("extra", Color(0, 1, 0, 1));
  engine::Image* doomed = MakeImage("doomed", Color(0.5f, 0.5f, 0.5f, 1));
  auto* panel = MakeRect(canvas_, "panel")->GetSceneObject()->AddComponent<UPanelGray>();
  SetGlobal("panel", engine::Ref<UPanelGray>(panel));
  SetGlobal("root", engine::Ref<SceneObject>(root->GetSceneObject()));
  SetGlobal("extra", engine::Ref<engine::Image>(extra));
  SetGlobal("doomed", engine::Ref<engine::Image>(doomed));
  // Lets the panel start, otherwise SetGray in the script would only be recorded.
  Frame();
  // Writing isGray first shows that SetGray(true) still greys the graphics when the flag already
  // reads true; it must not return early on an equal value.
  Run(R"(
    assert(UPanelGray.textMat ~= nil and UPanelGray.imageMat ~= nil)
    local mine = UPanelGray.imageMat
    UPanelGray.imageMat = mine
    panel:UpdateGraphics(root)
    panel.isGray = true     -- only recorded
    panel:SetGray(true)
    assert(panel.isGray)
  )");
  EXPECT_EQ(a->GetColor(), kGrey);
  EXPECT_EQ(b->GetColor(), kGrey);
  Run("panel:SetGray(false)");
  // The image was red before UpdateGraphics, so white proves that its own colour was not read
  // back.
  EXPECT_EQ(a->GetColor(), kWhite) << "after UpdateGraphics the kept colours are white";
  EXPECT_EQ(b->GetColor(), kWhite);

  // The first call for extra gives no colour, the last replaces whatever was kept. The count of 4
  // below shows that the repeat added no second entry.
  Run(R"(
    panel:AddGraphic(extra)
    panel:AddGraphic(doomed, Color(0, 0, 0, 1))
    panel:AddGraphic(extra, Color(0.2, 0.2, 0.2, 1))  -- already there: its colour replaced
    panel:SetGray(true)
  )");
  EXPECT_EQ(extra->GetColor(), kGrey);
  Run("panel:SetGray(false)");
  EXPECT_EQ(extra->GetColor(), Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(doomed->GetColor(), Color(0, 0, 0, 1));
  EXPECT_EQ(panel->images.size(), 4u);
  // The order is a, b, extra, doomed, so extra is at index 2; once it is gone the same call
  // answers -1.
  EXPECT_EQ(Eval("panel:RemoveGraphic(extra)"), "2") << "its 0-based index";
  EXPECT_EQ(Eval("panel:RemoveGraphic(extra)"), "-1");
  // Destroyed at once rather than at the end of a frame, so the reference is already dead when
  // RemoveMissImg looks for it.
  World().DestroyImmediate(doomed->GetSceneObject());
  Run("panel:RemoveMissImg()");
  EXPECT_EQ(panel->images.size(), 2u);
  // The colour must leave together with its graphic, or later entries would be restored with a
  // neighbour's colour.
  EXPECT_EQ(panel->colors.size(), 2u);
}

}  // namespace
}  // namespace view_ui_test
