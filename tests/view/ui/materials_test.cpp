// Shared UI materials and masks: keys, sharing between images, release on the last destroy, the
// controller's steps (disable, re-parenting active and inactive), mask rectangles nested and apart,
// what a mask pushes and when, hits outside a mask, and the graphics' material rule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/ui/ui_snapshot.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_empty_graphic.h"
#include "view/ui/t_image.h"
#include "view/ui/t_pixel_mask.h"
#include "view/ui/t_raw_image.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::Rect;
using engine::Vector4;
using Vantor::View::GUIMaterialData;
using Vantor::View::TEffectUtils;
using Vantor::View::TEmptyGraphic;
using Vantor::View::TImage;
using Vantor::View::TPixelMask;
using Vantor::View::TRawImage;

// Tests describe masks and images by screen rectangles. The helpers turn these into a size and a
// centre position, and Key and Id give the two sides of a key comparison: what an image holds and
// what its objects' ids should produce.
class MaterialsTest : public ViewUiTest {
 protected:
  // A mask covering `screen` (pixels) under `parent` (the canvas when null).
  TPixelMask* MakeMask(const std::string& name, const Rect& screen, engine::Component* parent = nullptr) {
    // The position set is the rectangle's centre: Rect(100, 100, 400, 300) becomes a 400 by 300
    // object at (300, 250). It is a world position, so a nested mask or image is not shifted by
    // its parent.
    RectTransform* rect = MakeRect(parent ? parent : canvas_, name, screen.size());
    rect->SetPosition(Vector3{screen.center().x, screen.center().y, 0});
    auto* mask = rect->GetSceneObject()->AddComponent<TPixelMask>();
    // The clip texture is set before any image is put below the mask. A material takes it when its
    // key is first registered, and a later change does not reach that material.
    mask->SetTexture(clip_);
    return mask;
  }
  TImage* MakeImage(const std::string& name, engine::Component* parent, engine::Texture2D* alpha, const Rect& screen = {0, 0, 50, 50}) {
    RectTransform* rect = MakeRect(parent, name, screen.size());
    rect->SetPosition(Vector3{screen.center().x, screen.center().y, 0});
    auto* image = rect->GetSceneObject()->AddComponent<TImage>();
    // Set after the component is added, so the image takes up its key again with the alpha texture
    // in it. This happens inside the call, and some tests read the material without running a
    // frame.
    image->SetAlphaTex(alpha);
    return image;
  }
  // Reads the record the image holds now, not the key it ought to have, so a late or skipped
  // change of key shows up. An image without a record gives "none".
  static std::string Key(const TImage* image) {
    return image->ctrl.specialMaterial ? image->ctrl.specialMaterial->id : std::string("none");
  }
  static std::string Id(const engine::Object* o) { return std::to_string(o->GetInstanceID()); }

  // Member initialisers run after the base fixture's constructor but before SetUp, so MakeTexture
  // has to work by then.
  engine::Texture2D* alpha_ = MakeTexture("alpha", 4, 4);
  engine::Texture2D* clip_ = MakeTexture("clip", 4, 4);
};

TEST_F(MaterialsTest, ImagesWithOneAlphaTextureUnderOneMaskShareAMaterialAndEachMaskHasItsOwn) {
  TPixelMask* maskA = MakeMask("maskA", Rect(0, 0, 400, 400));
  TPixelMask* maskB = MakeMask("maskB", Rect(500, 0, 400, 400));
  TImage* a1 = MakeImage("a1", maskA, alpha_);
  TImage* a2 = MakeImage("a2", maskA, alpha_);
  TImage* b1 = MakeImage("b1", maskB, alpha_);
  TImage* plain = MakeImage("plain", canvas_, nullptr);
  Frame();

  // The last part is 0 because these images bring no main texture. The two keys differ in the
  // mask's id alone, which is enough to part the materials.
  EXPECT_EQ(Key(a1), Id(alpha_) + "_" + Id(maskA) + "_0");
  EXPECT_EQ(Key(b1), Id(alpha_) + "_" + Id(maskB) + "_0");
  EXPECT_EQ(a1->GetMaterial(), a2->GetMaterial());
  EXPECT_NE(a1->GetMaterial(), b1->GetMaterial());
  // Registrations are counted per key and per mask: a1 and a2 make two under one key on maskA,
  // while b1 is alone on maskB.
  EXPECT_EQ(maskA->RegisteredCount(Key(a1)), 2);
  EXPECT_EQ(maskB->RegisteredCount(Key(b1)), 1);
  // No alpha texture, mask or main texture: no shared material, the default one.
  EXPECT_EQ(Key(plain), "none");
  EXPECT_EQ(plain->GetMaterial(), TEffectUtils::DefaultGraphicMaterial());
  EXPECT_EQ(TEffectUtils::DefaultGraphicMaterial()->ShaderName(), "UI/TGUIGraphic");

  engine::Material* shared = a1->GetMaterial();
  EXPECT_EQ(shared->ShaderName(), "UI/TGUIGraphic");
  EXPECT_TRUE(shared->IsKeywordEnabled("_ALPHASPLIT"));
  EXPECT_TRUE(shared->IsKeywordEnabled("_MASK"));
  EXPECT_FALSE(shared->IsKeywordEnabled("_USE_3DMASK"));
  EXPECT_EQ(shared->GetTexture("_AlphaTex"), alpha_);
  EXPECT_EQ(shared->GetTexture("_ClipTex"), clip_);
  // A texture that is absent from the key is not set on the material at all, rather than set to
  // null.
  EXPECT_FALSE(shared->HasProperty("_MainTex"));
  // An explicit material wins over the shared one.
  engine::Material* own = Keep(std::make_unique<engine::Material>("own", "UI/Other"));
  a2->SetMaterial(own);
  EXPECT_EQ(a2->GetMaterial(), own);
}

TEST_F(MaterialsTest, KeysJoinTheThreeIdsWithZeroForAnAbsentOne) {
  TPixelMask* mask = MakeMask("mask", Rect(0, 0, 10, 10));
  engine::Texture2D* main = MakeTexture("main", 2, 2);
  // The order is alpha texture, mask, main texture. The zeros keep each id in its place, so a
  // texture used as alpha and the same texture used as main give different keys. Asking for a key
  // needs no user object.
  EXPECT_EQ(TEffectUtils::MaterialKey(alpha_, nullptr, nullptr), Id(alpha_) + "_0_0");
  EXPECT_EQ(TEffectUtils::MaterialKey(alpha_, mask, nullptr), Id(alpha_) + "_" + Id(mask) + "_0");
  EXPECT_EQ(TEffectUtils::MaterialKey(nullptr, nullptr, main), "0_0_" + Id(main));
  EXPECT_EQ(TEffectUtils::MaterialKey(nullptr, nullptr, nullptr), "0_0_0");
  // With nothing to put in the key there is no record, although MaterialKey itself still answers
  // "0_0_0". Callers must be ready for null.
  EXPECT_EQ(TEffectUtils::GetGraphicMaterial(mask->GetSceneObject(), nullptr, nullptr, nullptr), nullptr);
  auto withMain = TEffectUtils::GetGraphicMaterial(mask->GetSceneObject(), nullptr, nullptr, main);
  ASSERT_NE(withMain, nullptr);
  EXPECT_EQ(withMain->mat->GetTexture("_MainTex"), main);
  EXPECT_FALSE(withMain->mat->IsKeywordEnabled("_ALPHASPLIT"));
  // This was the only user, so the material is destroyed. The local variable keeps the record
  // alive, which lets the next line see that its material reference has gone dead.
  TEffectUtils::ClearMaterial(mask->GetSceneObject(), withMain);
  EXPECT_FALSE(withMain->mat);
  TEffectUtils::ClearMaterial(mask->GetSceneObject(), withMain);  // a second release does nothing
  TEffectUtils::ClearMaterial(mask->GetSceneObject(), nullptr);
}

TEST_F(MaterialsTest, TheLastUserDestroyedDestroysTheMaterialAndTheNextUserGetsANewOne) {
  TPixelMask* mask = MakeMask("mask", Rect(0, 0, 400, 400));
  TImage* first = MakeImage("first", mask, alpha_);
  TImage* second = MakeImage("second", mask, alpha_);
  Frame();
  // The count already includes the material shared by the two images, so it must end exactly one
  // lower.
  const int before = TEffectUtils::ManagedMaterialCount();
  engine::Ref<engine::Material> shared(first->GetMaterial());
  // Copied as text, since the image it is read from is destroyed before the key is last used.
  const std::string key = Key(first);

  // Disabled while the game runs: material and registration stay.
  first->SetEnabled(false);
  second->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_TRUE(shared);
  EXPECT_EQ(mask->RegisteredCount(key), 2);

  // The frame after Destroy is needed before the counts are read. The first destroy takes the
  // count from 2 to 1 and leaves the material; the second takes it to 0 and the material goes with
  // it.
  World().Destroy(first->GetSceneObject());
  Frame();
  EXPECT_TRUE(shared);
  EXPECT_EQ(mask->RegisteredCount(key), 1);
  World().Destroy(second->GetSceneObject());
  Frame();
  EXPECT_FALSE(shared);
  EXPECT_EQ(mask->RegisteredCount(key), 0);
  EXPECT_EQ(TEffectUtils::ManagedMaterialCount(), before - 1);

  TImage* third = MakeImage("third", mask, alpha_);
  Frame();
  // Mask and alpha texture are still the same objects, so the key text repeats. The record must
  // nevertheless carry a live material and not the one just destroyed.
  EXPECT_EQ(Key(third), key);
  EXPECT_TRUE(third->GetMaterial() != nullptr && third->GetMaterial()->IsAlive());
  EXPECT_NE(third->ctrl.specialMaterial->mat.Get(), nullptr);
}

TEST_F(MaterialsTest, ASharedMaterialDestroyedFromOutsideIsMadeAgainForTheNextUser) {
  TImage* first = MakeImage("first", canvas_, alpha_);
  // The material is destroyed behind the back of its users, so a record can remain under the key
  // while its material is dead. Finding a record is therefore not enough for the next user; its
  // material has to be checked too.
  engine::AssetStore::Instance().Destroy(first->GetMaterial());
  TImage* second = MakeImage("second", canvas_, alpha_);
  ASSERT_NE(second->ctrl.specialMaterial, nullptr);
  EXPECT_TRUE(second->ctrl.specialMaterial->mat);
  EXPECT_EQ(second->GetMaterial()->GetTexture("_AlphaTex"), alpha_);
  // The first image's dead record falls back to the default material until it acquires again.
  EXPECT_EQ(first->GetMaterial(), TEffectUtils::DefaultGraphicMaterial());
}

TEST_F(MaterialsTest, ReparentingReKeysAtOnceWhenActiveAndAtTheNextEnableWhenNot) {
  TPixelMask* maskA = MakeMask("maskA", Rect(0, 0, 400, 400));
  TPixelMask* maskB = MakeMask("maskB", Rect(500, 0, 400, 400));
  TImage* image = MakeImage("image", maskA, alpha_);
  Frame();
  const std::string keyA = Key(image);
  // No frame runs between the move and the checks, so the old registration is dropped and the new
  // one made inside SetParent.
  image->GetTransform()->SetParent(maskB->GetTransform());
  const std::string keyB = Key(image);
  EXPECT_EQ(keyB, Id(alpha_) + "_" + Id(maskB) + "_0");
  EXPECT_EQ(maskA->RegisteredCount(keyA), 0);
  EXPECT_EQ(maskB->RegisteredCount(keyB), 1);

  image->GetSceneObject()->SetActive(false);
  // While the object is inactive the old key and its registration on maskB both stay. The enable
  // below drops them, and as no mask stands above the image on the canvas, the middle part becomes
  // 0.
  image->GetTransform()->SetParent(canvas_->GetTransform());
  EXPECT_EQ(Key(image), keyB);  // waits for the enable
  image->GetSceneObject()->SetActive(true);
  EXPECT_EQ(Key(image), Id(alpha_) + "_0_0");
  EXPECT_EQ(maskB->RegisteredCount(keyB), 0);

  // A new alpha texture re-keys; the same one again changes nothing.
  engine::Texture2D* other = MakeTexture("other", 2, 2);
  image->SetAlphaTex(other);
  EXPECT_EQ(Key(image), Id(other) + "_0_0");
  // The record itself is compared, not only its key. This image is its sole user, so releasing and
  // taking it again would destroy the material and make a new one under the same key.
  auto held = image->ctrl.specialMaterial;
  image->SetAlphaTex(other);
  EXPECT_EQ(image->ctrl.specialMaterial, held);
}

TEST_F(MaterialsTest, AMaskPushesItsClippedAndOwnRectanglesAfterUpdateAndNestedMasksIntersect) {
  TPixelMask* outer = MakeMask("outer", Rect(100, 100, 400, 300));
  TPixelMask* inner = MakeMask("inner", Rect(300, 200, 400, 400), outer);
  // Every component has a different value, so swapped components or fade and fadePower exchanged
  // would fail.
  inner->fade = Vector4(1, 2, 3, 4);
  inner->fadePower = Vector4(5, 6, 7, 8);
  TImage* image = MakeImage("image", inner, alpha_);
  Frame();
  engine::Material* mat = image->GetMaterial();
  // Overlay canvas: world units are screen pixels.
  EXPECT_EQ(mat->GetVector("_ClipingRect"), Vector4(300, 200, 400, 400));
  EXPECT_EQ(mat->GetVector("_MaskRect"), Vector4(300, 200, 200, 200));  // up to the outer's 500, 400
  EXPECT_EQ(mat->GetVector("_Fade"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(mat->GetVector("_FadePower"), Vector4(5, 6, 7, 8));

  // Moved clear of the outer mask: the clip is not clamped, its width goes negative.
  inner->GetRectTransform()->SetPosition(Vector3{900, 300, 0});
  Frame();
  const Vector4 clipped = mat->GetVector("_MaskRect");
  EXPECT_EQ(clipped.x, 700);
  EXPECT_LT(clipped.z, 0);  // 500 - 700
  EXPECT_EQ(inner->GetRect(), Rect(700, 100, -200, 300));  // own 700..1100 x 100..500, outer 100..500 x 100..400
}

TEST_F(MaterialsTest, MaskSettingsReachAMaterialOnlyWhenItsKeyRegistersAgain) {
  TPixelMask* mask = MakeMask("mask", Rect(0, 0, 400, 400));
  TImage* image = MakeImage("image", mask, alpha_);
  Frame();
  engine::Material* mat = image->GetMaterial();
  // The keyword and the clip texture belong to the setup of a key. The rectangles and fades are
  // different: the mask pushes those to its materials again when it updates.
  mask->use3DMask = true;
  engine::Texture2D* otherClip = MakeTexture("otherClip", 2, 2);
  mask->SetTexture(otherClip);
  MakeImage("second", mask, alpha_);  // same key: counted, not set up again
  Frame();
  EXPECT_FALSE(mat->IsKeywordEnabled("_USE_3DMASK"));
  EXPECT_EQ(mat->GetTexture("_ClipTex"), clip_);
}

TEST_F(MaterialsTest, HitsOutsideAnActiveMaskMissEverythingBelowIt) {
  TPixelMask* mask = MakeMask("mask", Rect(100, 100, 200, 200));
  // The mask is kept out of the hit lists itself, so the names below are those of its children
  // alone.
  mask->SetRaycastTarget(false);
  MakeImage("inside", mask, nullptr, Rect(150, 150, 300, 100));  // reaches past the mask's right edge
  auto* catcher = MakeRect(mask, "catcher", Vector2{50, 50})->GetSceneObject()->AddComponent<TEmptyGraphic>();
  catcher->GetRectTransform()->SetPosition(Vector3{200, 200, 0});
  Frame();
  // The catcher covers 175..225 both ways and was added after the image, so it lies on top and
  // comes first in the list.
  EXPECT_EQ(HitsAt({200, 200}), (std::vector<std::string>{"catcher", "inside"}));
  EXPECT_EQ(HitsAt({400, 200}), (std::vector<std::string>{}));  // on the image, outside the mask
  // The mask filters hits only while it is enabled. The image reaches from 150 to 450, so the same
  // point now finds it.
  mask->SetEnabled(false);
  EXPECT_EQ(HitsAt({400, 200}), (std::vector<std::string>{"inside"}));
  // The empty graphic caught hits but draws nothing.
  EXPECT_EQ(catcher->GetMesh().vertices.size(), 0u);
  EXPECT_EQ(mask->GetMesh().vertices.size(), 0u);
}

TEST_F(MaterialsTest, TImageMirrorsItsMeshAtTheNextRebuild) {
  TImage* image = MakeImage("image", canvas_, nullptr, Rect(0, 0, 100, 100));
  Frame();
  ASSERT_EQ(image->GetMesh().vertices.size(), 4u);
  // The flags are plain fields, and writing them does not rebuild the mesh. Code that changes them
  // on an image already drawn must also call SetVerticesDirty, and the new mesh comes with the
  // next frame.
  image->flipLR = true;
  image->flipBT = true;
  EXPECT_EQ(image->GetMesh().vertices.size(), 4u);
  image->SetVerticesDirty();
  Frame();
  // The quad's 4 corners become two triangles of 6 vertices, and each mirror doubles the stream:
  // 6, 12, 24.
  EXPECT_EQ(image->GetMesh().vertices.size(), 24u);  // 6 * 2 * 2 stream vertices
}

TEST_F(MaterialsTest, ScriptsUseTheImagesMasksAndSharedMaterials) {
  TPixelMask* mask = MakeMask("mask", Rect(0, 0, 400, 400));
  // Made without an alpha texture, so the script sees nil first and then causes the change of key
  // itself.
  TImage* image = MakeImage("image", mask, nullptr);
  auto* raw = MakeRect(mask, "raw", Vector2{20, 20})->GetSceneObject()->AddComponent<TRawImage>();
  Frame();
  SetGlobal("image", image);
  SetGlobal("raw", raw);
  SetGlobal("mask", mask);
  SetGlobal("alpha", alpha_);
  // The children list counts uses, not distinct objects: image and raw make two, and asking again
  // with the image's own object makes three. ClearMaterial gives that one back. HandleMat and
  // RemoveMat are called as a pair for the same reason, to leave the mask's count where it was.
  Run(R"(
image.spriteName = "icon_gold"
assert(image.spriteName == "icon_gold")
image.flipLR = true
image.flipBT = false
assert(image.flipLR and not image.flipBT)
assert(image.alphaTex == nil)
image.alphaTex = alpha
assert(image.alphaTex == alpha)
local shared = image.material
assert(shared ~= TEffectUtils.DefaultGraphicMaterial)
raw.alphaTex = alpha
assert(raw.material == shared, "one alpha texture under one mask: one material")
local default = TEffectUtils.DefaultGraphicMaterial
TEffectUtils.DefaultGraphicMaterial = default
assert(TEffectUtils.DefaultGraphicMaterial == default)

mask.use3DMask = true
mask.fade = Vector4(0, 0, 1, 1)
mask.fadePower = Vector4(2, 2, 2, 2)
local r = mask:GetRect()
assert(r.width == 400 and mask.rect.width == 400)
mask:UpdateRect()

local data = TEffectUtils.GetGraphicMaterial(image.sceneObject, alpha, mask, nil)
assert(data.mat == shared and #data.children == 3)
assert(data.id == tostring(alpha:GetInstanceID()) .. "_" .. tostring(mask:GetInstanceID()) .. "_0")
mask:HandleMat(data)
mask:RemoveMat(data)
TEffectUtils.ClearMaterial(image.sceneObject, data)
assert(#data.children == 2)
assert(TEffectUtils.GetGraphicMaterial(image.sceneObject, nil, nil, nil) == nil)
)");
  // Only the image and the raw image are left, so every registration the script added has been
  // given back.
  EXPECT_EQ(mask->RegisteredCount(Key(image)), 2);
  // Read without another frame, so the fades set in the script reached the material through its
  // own calls.
  EXPECT_EQ(image->GetMaterial()->GetVector("_Fade"), Vector4(0, 0, 1, 1));
  EXPECT_EQ(image->GetMaterial()->GetVector("_FadePower"), Vector4(2, 2, 2, 2));
}

TEST_F(MaterialsTest, APictureOfAMaskedScreen) {
  TPixelMask* mask = MakeMask("mask", Rect(200, 150, 600, 400));
  TImage* red = MakeImage("red", mask, alpha_, Rect(250, 200, 200, 150));
  red->SetColor(engine::Color(0.9f, 0.2f, 0.2f, 1));
  TImage* blue = MakeImage("blue", mask, alpha_, Rect(500, 300, 250, 200));
  blue->SetColor(engine::Color(0.2f, 0.3f, 0.9f, 0.8f));
  blue->flipLR = true;
  // Stands to the right of the mask, which ends at x = 800, and hangs from the canvas, so the
  // picture also holds something no mask cuts.
  TImage* outside = MakeImage("outside", canvas_, nullptr, Rect(900, 500, 200, 150));
  outside->SetColor(engine::Color(0.2f, 0.8f, 0.3f, 1));
  Frame(2);
  // When the variable is set, its value is used as the full file path and the picture stays there;
  // otherwise it goes into the test world's own directory.
  const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
  const std::filesystem::path path = keep ? std::filesystem::path(keep) : world_.Root() / "masked.png";
  std::string error;
  ASSERT_TRUE(engine::UISnapshot::Save(World(), path, error)) << error;
  // The picture's content is not compared, only that a file with something in it was written.
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  // Colour and mirroring are not part of the key, so the two images still share one material.
  EXPECT_EQ(red->GetMaterial(), blue->GetMaterial());
}

}  // namespace
}  // namespace view_ui_test
