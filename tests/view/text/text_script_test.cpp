// TText as scripts drive it: its fields and enum, the language function (unset, nil, non-string, at
// start and on demand), ApplyLine on a builder made in Lua, and the material rule (explicit, the
// masked variant under a TPixelMask, the default).

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "text_fixture.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_pixel_mask.h"

namespace view_text_test {
namespace {

using Vantor::View::TEffectUtils;
using Vantor::View::TPixelMask;

// Checks the text component from both sides: Lua snippets act on the global `txt`, and the C++
// pointer to the same component shows what they did, or the other way round. Layout and start-up
// work need a `Frame()`, while calls made from a script take effect at once, so tests run a frame
// only where they depend on one.
class TextScriptTest : public TextTest {
 protected:
  TText* MakeScriptText(const std::string& text = "ab") {
    TText* t = MakeText(text, {100, 20});
    SetGlobal("txt", static_cast<engine::Component*>(t));
    return t;
  }
};

// Reads the defaults first, then writes from Lua and checks in C++. Each colour and distance gets
// a value of its own, so a binding that led to the wrong field would show.
TEST_F(TextScriptTest, FieldsReadAndWriteAsScriptsUseThem) {
  TText* t = MakeScriptText();
  EXPECT_EQ(Eval("txt.colorType == TTextColorType.Single"), "true");
  EXPECT_EQ(Eval("txt.fontStyleID .. ',' .. txt.colorStyleID"), "-1,-1");
  // Two decimals are enough here: a float 0.4 widened to Lua's double is not exactly 0.4.
  EXPECT_EQ(Eval("string.format('%.2f,%g', txt.outLineColor.r, txt.outLineColor.g)"), "0.40,1");
  // The two style numbers are stored as plain fields: there is no style manager in this test, and
  // 7 and 3 are kept as they are.
  Run(R"lua(
    txt.colorType = TTextColorType.Gradient
    txt.isUnderLine, txt.isStrickLine, txt.isTailCut, txt.isWrapTailCut = true, true, true, true
    txt.strickLineColor = Color(1, 0, 0, 1)
    txt.isShadow, txt.shadowDistance, txt.shadowColor = true, Vector2(2, -3), Color(0, 0, 1, 1)
    txt.isOutLine, txt.outLineDistance, txt.outLineColor = true, Vector2(4, 5), Color(0, 1, 0, 1)
    txt.gradientTopColor, txt.gradientBottomColor = Color(1, 1, 0, 1), Color(0, 1, 1, 1)
    txt.colorStyleID, txt.fontStyleID = 7, 3
  )lua");
  EXPECT_EQ(t->colorType, Vantor::View::TTextColorType::Gradient);
  EXPECT_TRUE(t->isUnderLine && t->isStrickLine && t->isTailCut && t->isWrapTailCut && t->isShadow && t->isOutLine);
  EXPECT_EQ(t->strickLineColor, Color(1, 0, 0, 1));
  EXPECT_EQ(t->shadowDistance, Vector2(2, -3));
  EXPECT_EQ(t->shadowColor, Color(0, 0, 1, 1));
  EXPECT_EQ(t->outLineDistance, Vector2(4, 5));
  EXPECT_EQ(t->outLineColor, Color(0, 1, 0, 1));
  EXPECT_EQ(t->gradientTopColor, Color(1, 1, 0, 1));
  EXPECT_EQ(t->gradientBottomColor, Color(0, 1, 1, 1));
  EXPECT_EQ(t->colorStyleID, 7);
  EXPECT_EQ(t->fontStyleID, 3);
  EXPECT_EQ(Eval("txt.text"), "ab");  // the engine text's members are there too
}

// The function, the flag and the key must all be set before the first frame, because the text asks
// for its value when it starts. A later change of key is picked up through `SetLocalLanguage`.
TEST_F(TextScriptTest, TheLanguageFunctionSetsTheTextAtStartAndWhenCalledAgain) {
  TText* t = MakeScriptText("old");
  Run(R"lua(
    TText.getValueFunc = function(key) return "text of " .. key end
    txt.isUseMultiLanguage = true
    txt.languageKey = "hello"
  )lua");
  Frame();  // start
  EXPECT_EQ(t->GetText(), "text of hello");
  Run(R"lua(
    txt.languageKey = "again"
    txt:SetLocalLanguage()
  )lua");
  EXPECT_EQ(Eval("txt.text"), "text of again");
}

// No frame runs in this test, so the start-up lookup never interferes and each result comes from
// an explicit call.
TEST_F(TextScriptTest, TheLanguageFunctionUnsetNilOrNotAString) {
  TText* t = MakeScriptText("kept");
  Run("txt.isUseMultiLanguage = true; txt.languageKey = 'k'");
  Run("txt:SetLocalLanguage()");  // unset: nothing
  EXPECT_EQ(t->GetText(), "kept");
  Run("TText.getValueFunc = function() return 42 end");
  // A number is refused, not converted to "42": the call raises an error, which `pcall` reports as
  // false, and the old text stays.
  EXPECT_EQ(Eval("select(1, pcall(txt.SetLocalLanguage, txt))"), "false");
  EXPECT_EQ(t->GetText(), "kept");
  // Nil is a valid answer and empties the text, unlike an unset function, which leaves it alone.
  Run("TText.getValueFunc = function() return nil end; txt:SetLocalLanguage()");
  EXPECT_EQ(t->GetText(), "");
  // The function would now return 'x', but with the flag off the call does nothing.
  Run("txt.text = 'kept'; txt.isUseMultiLanguage = false; TText.getValueFunc = function() return 'x' end");
  Run("txt:SetLocalLanguage()");
  EXPECT_EQ(t->GetText(), "kept");
  EXPECT_EQ(Eval("type(TText.getValueFunc)"), "function");
}

// An empty builder stays at 0 vertices. With one triangle, its 3 vertices plus the 6 of one bar
// make 9.
TEST_F(TextScriptTest, ApplyLineOnABuilderMadeInLua) {
  MakeScriptText("ab");
  // `ApplyLine` measures with the text's own layout, so the text has to be laid out before the
  // script calls it.
  Frame();
  // Three vertices: the text's one line of two glyphs is measured over what exists, one bar follows.
  EXPECT_EQ(Eval(R"lua((function()
    local vh = UIMeshBuilder()
    txt:ApplyLine(vh, 1, Color(1, 1, 1, 1), 0.5)
    local empty = vh.currentVertCount
    vh:AddVert(Vector3(0, 0, 0), Color32(255, 255, 255, 255), Vector2(0, 0))
    vh:AddVert(Vector3(0, 10, 0), Color32(255, 255, 255, 255), Vector2(0, 0))
    vh:AddVert(Vector3(10, 10, 0), Color32(255, 255, 255, 255), Vector2(0, 0))
    vh:AddTriangle(0, 1, 2)
    txt:ApplyLine(vh, 1, Color(1, 1, 1, 1), 0.5)
    return empty .. "," .. vh.currentVertCount
  end)())lua"),
            "0,9");
}

TEST_F(TextScriptTest, MaterialIsTheExplicitOneElseTheMaskedVariantElseTheDefault) {
  TText* plain = MakeScriptText();
  // Without a mask the text shares the default material, and no variant is created for it.
  EXPECT_EQ(plain->GetMaterial(), TEffectUtils::DefaultGraphicMaterial());
  EXPECT_EQ(plain->ctrl.specialMaterial, nullptr);  // no alpha or main texture: no variant without a mask

  engine::RectTransform* maskRect = MakeRect(canvas_, "mask", {300, 300});
  maskRect->SetPosition(Vector3{200, 200, 0});
  auto* mask = maskRect->GetSceneObject()->AddComponent<TPixelMask>();
  mask->SetTexture(MakeTexture("clip", 4, 4));
  // The rect is created under the mask before the text is added, so the text finds the mask as
  // soon as it is added and has its variant without a frame.
  engine::RectTransform* under = MakeRect(mask, "masked", {100, 20});
  auto* masked = under->GetSceneObject()->AddComponent<TText>();
  ASSERT_NE(masked->ctrl.specialMaterial, nullptr);
  // The variant's id is the key built from the mask alone, since this text has no textures of its
  // own to add.
  EXPECT_EQ(masked->ctrl.specialMaterial->id, TEffectUtils::MaterialKey(nullptr, mask, nullptr));
  EXPECT_EQ(masked->GetMaterial(), masked->ctrl.specialMaterial->mat.Get());

  SetGlobal("masked", static_cast<engine::Component*>(masked));
  EXPECT_EQ(Eval("masked.material ~= nil"), "true");
  // `txt` uses the default material, so this makes the default the explicit choice. It must win
  // over the mask's variant although the text is still under the mask.
  Run("masked.material = txt.material");
  EXPECT_EQ(masked->GetMaterial(), TEffectUtils::DefaultGraphicMaterial());
  EXPECT_EQ(masked->ExplicitMaterial(), TEffectUtils::DefaultGraphicMaterial());
}

}  // namespace
}  // namespace view_text_test
