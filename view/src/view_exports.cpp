// The view's one list of its registered classes; each registration sits at the bottom of its class's
// own source file.

#include "view/view_exports.h"

#include <mutex>

#include "exported_classes.h"
#include "foundation/foundation_exports.h"
#include "host/host_exports.h"
#include "foundation/scripting/tgui_utils.h"
#include "loader/loader_exports.h"
#include "view/text/n_text_input.h"
#include "view/text/typewriter_effect.h"
#include "view/ui/auto_hide_table.h"
#include "view/ui/scale_scroll.h"

namespace Vantor::View {

// Runs the whole list once per process, whichever caller comes first. Callers on other threads
// wait in call_once until it has finished, so after a normal return the classes and the teardown
// slots are in place. If a registration throws, the flag stays unset and the next call starts
// again from the top, repeating the entries that had already succeeded.
void RegisterViewExports() {
  static std::once_flag once;
  // A new class needs two things: a registration function in its own source file and a call in
  // this lambda. Leaving out the call gives no compile error; the class is just not registered
  // from here. Nothing called in here may call RegisterViewExports again, because entering
  // call_once on a flag that is still running on the same thread never returns.
  std::call_once(once, [] {
    // These three lists run to their end before the first view class, so a view registration may
    // build on what they set up, but they cannot build on a view class.
    RegisterFoundationExports();
    RegisterHostExports();
    Loader::RegisterLoaderExports();
    // Atlas must stay above the environment batches further down, which need it registered first.
    RegisterAtlas();
    RegisterBillboard();
    RegisterBillboardCamera();
    RegisterBillboardCanvas();
    RegisterFaceToCamera();
    RegisterNullCameraManager();
    RegisterSetRendererQueue();
    RegisterSetRendererQueueSingleMesh();
    RegisterBitmapTextFont();
    RegisterBitmapText();
    RegisterEmojiDecoder();
    RegisterGradient();
    RegisterTText();
    RegisterRichText();
    RegisterEmojiRichText();
    RegisterEmojiInputRichText();
    RegisterNPlayerActivityKeyboard();
    RegisterNTextInput();
    RegisterTailCutText();
    RegisterTTextStyle();
    RegisterTTextStyleColor();
    RegisterTTextStyleGroup();
    RegisterTTextStyleManager();
    RegisterTTypeWriterEffect();
    RegisterTextRollingAnim();
    RegisterTypewriterEffect();
    RegisterUrlText();
    // These registrations live in a namespace of their own, so the qualifier has to stay; the
    // unqualified calls around them are found by ordinary lookup from Vantor::View.
    VuiExtend::RegisterCEventReceive();
    VuiExtend::RegisterScrollRectItem();
    VuiExtend::RegisterScrollRectTable();
    VuiExtend::RegisterUIEventLuaTrigger();
    VuiExtend::RegisterVuiEvent();
    RegisterAutoHideTable();
    RegisterBuildLvLayout();
    RegisterCDragEvent();
    RegisterGUIMaterialData();
    RegisterNextRebuild();
    RegisterPointerClickTrigger();
    RegisterTEffectUtils();
    RegisterTEmptyGraphic();
    RegisterTRawImage();
    RegisterTImage();
    RegisterTPixelMask();
    RegisterTRendererMaskItem();
    RegisterTRendererMaskGroup();
    RegisterTPAtlasManager();
    RegisterImageExtension();
    RegisterLocalization();
    RegisterMessageBoxButton();
    RegisterMessageBoxInfo();
    RegisterMessageBox();
    // Buttons and switches, the grey-out, selection groups and the pager (TButton first).
    RegisterTButton();
    RegisterTHoverButton();
    RegisterTSlider();
    RegisterTToggle();
    RegisterButtonColorSwitch();
    RegisterButtonImageSwitch();
    RegisterButtonTextColorSwitch();
    RegisterButtonScale();
    RegisterButtonStyle();
    RegisterUPanelGray();
    RegisterSwitchButton();
    RegisterButtonGroup();
    RegisterTabBtn();
    RegisterTabGroup();
    RegisterPageToggle();
    // The base named in this registration is engine::Component, not a view class, so its place in
    // the list does not hang on any other entry here.
    RegisterVuiLocalize();
    RegisterUILayoutManager();
    RegisterUIAutoRoot();
    RegisterUIAutoPath();
    RegisterUIConfig();
    RegisterGroupActive();
    RegisterGuideHelper();
    RegisterHoldableButton();
    RegisterScaleScroll();
    RegisterSlideTrigger();
    // YayaButton names engine::Button as its base, not TButton, so it does not rely on the button
    // group above. The class itself is in the global namespace; its registration function is in
    // Vantor::View.
    RegisterYayaButton();
    RegisterTUIListCircle();
    RegisterTiledCircleLayOut();
    RegisterTiledGridLayOut();
    // Click-triggered animation, sound and spinners.
    RegisterAnimationDirection();
    RegisterPlayAnimation();
    RegisterPlayAnimator();
    RegisterPlaySound();
    RegisterRotateAround();
    // Number entry, stars and back key.
    RegisterKeyboardInputHandler();
    RegisterLimitInput();
    RegisterUISliderInput();
    RegisterUISliderStars();
    // The elastic scroller and its sorted lists, bases first.
    RegisterTScroller();
    // Order matters within this group: a new list or item class goes below the class it names as
    // its base, not in alphabetical place.
    RegisterTList();
    RegisterTCircleList();
    RegisterTListItem();
    RegisterTListItemClickable();
    RegisterTListItemSelectable();
    RegisterTScrollEvent();
    RegisterTUIListItem();
    RegisterTUIList();
    RegisterTileScrollItem();
    RegisterTileScrollTable();
    RegisterTLayoutDirection();
    RegisterTLayout();
    RegisterTLayoutItem();
    RegisterRatioFix();
    RegisterRatioScaler();
    RegisterScaleXAdjustWithRatio();
    RegisterGameRoomAspectAdjust();
    RegisterSetResolutionScript();
    RegisterRectOffset();
    RegisterUISizeFollow();
    RegisterUISyncChildWidth();
    RegisterSyncGameObject();
    RegisterTELayoutElem();
    RegisterOnTransformChangeEvent();
    RegisterActiveFollow();
    RegisterUIFollowObject();
    RegisterUILineToObject();
    RegisterUIParentObject();
    RegisterUITextFollow();
    RegisterUITextScaleFollow();
    RegisterUIToOrthSizeInOrth();
    RegisterUIToOrthSizeInPerspective();
    RegisterHeroRoadArrowTool();
    RegisterFollowGameObject();
    RegisterUIJoint();
    RegisterUIParentJoint();
    // The animation family, bases first, then its companions.
    RegisterTweenPlayType();
    RegisterShaderAnimationType();
    RegisterTrunkAnimation();
    RegisterFrameAnimation();
    RegisterTTweenAnimation();
    RegisterAlphaAnimation();
    RegisterColorAnimation();
    RegisterLineAnimation();
    RegisterRTLineAnimation();
    RegisterFantasyLineAnimation();
    RegisterMatAlphaAnimation();
    RegisterMatColorAnimation();
    RegisterMatUVAnimation();
    RegisterRotateAnimation();
    RegisterScaleAnimation();
    RegisterShaderAnimation();
    RegisterResZoneHighLightAnimation();
    RegisterImageAnimation();
    RegisterAnimGroup();
    RegisterCurveManager();
    RegisterAnimationTool();
    RegisterPageAnimation();
    RegisterPopupAnim();
    RegisterSerializableZelAnimInfo();
    RegisterZelAtlasSpriteData();
    RegisterZelAtlas();
    RegisterZelRenderer();
    RegisterDynamicZelRenderer();
    RegisterMCZelRendererManager();
    RegisterZelSprite();
    RegisterZelAnimationSprite();
    // The environment batches (after Atlas).
    RegisterEnvType();
    RegisterMapEnvBuildRenderer();
    RegisterMEBInnerRenderer();
    RegisterMEBManager();
    RegisterMEBForEditor();
    // The thumbnail tiles (pictures before their atlas).
    RegisterThumbnailCityZone();
    // The sprite entry is the picture and the atlas entry below it is what holds the pictures, so
    // these two must not be swapped.
    RegisterThumbnailTileSprite();
    RegisterThumbnailTileAtlas();
    RegisterThumbnailTileColors();
    RegisterThumbnailTileManager();
    RegisterThumbnailTilePos();
    RegisterThumbnailTileRenderer();
    // The tree batches.
    RegisterTreeMeshPrefab();
    RegisterTreeRenderer();
    RegisterWorldMapTreeRenderer();
    RegisterWorldMapTreeRendererData();
    // Screen effects and baked lighting (records before their manager), the motion and material effects.
    RegisterAnimationClipRateSetting();
    RegisterBloomImageEffect();
    RegisterCameraFilter();
    // This record has to stay above RegisterBakeManager, the manager that the heading's order
    // refers to.
    RegisterMeshFilterBakedInfo();
    RegisterBakeManager();
    RegisterMouseEffect();
    RegisterObjectTransformAnimation();
    RegisterRotate();
    RegisterRotateAxisAnimation();
    RegisterShadowHeightAdjust();
    RegisterUVAnimation();
    // The effect players, the hero model records (parts first) and the chapter arrow.
    RegisterChapterArrow();
    RegisterEffectReference();
    // The three hero records run from parts to whole, so a new record that is made of others goes
    // below them.
    RegisterHeroAnimationMeshData();
    RegisterHeroActionData();
    RegisterHeroAnimationData();
    RegisterMeshAnimation();
    RegisterModelPrefabRefrence();
    RegisterParticleScaleAdjust();
    RegisterParticleSystemPlayer();
    // The UI teardown's slots that the view's classes fill.
    TGUIUtils::SetSlot(6, &TGUIUtils::SlotFor<ScaleScroll, &TeardownScaleScroll>);
    TGUIUtils::SetSlot(9, &TGUIUtils::SlotFor<AutoHideTable, &TeardownAutoHideTable>);
    TGUIUtils::SetSlot(11, &TGUIUtils::SlotFor<TypewriterEffect, &ReleaseTypewriterOnTeardown>);
    // Naming the component type and its teardown function is why these four classes have their own
    // headers included above, while the other classes need just the declaration of their
    // registration function. The slots are filled inside the same once block, so no caller returns
    // normally before they are set.
    TGUIUtils::SetSlot(12, &TGUIUtils::SlotFor<NTextInput, &ReleaseNTextInputOnTeardown>);
  });
}

}  // namespace Vantor::View
