/*
 * Lets the single registration list call into the view's source files without including a header
 * for each class. Every function takes and returns nothing; in the animation family, for example,
 * it builds one engine::ClassBuilder with the class's name, base and members, and its effect is
 * what that leaves in the type registry. The blocks are grouped by area and nearly alphabetical,
 * so their order is not the order of calls. A new class needs a declaration here, a definition in
 * the same namespace in its own source file, and a list entry after its base.
 */
#pragma once
// The view's classes as the type registry knows them: one Register<Class>() at the bottom of each class's
// own source file, listed in order (bases first) by Vantor::View::RegisterViewExports (view_exports.cpp).
// Each runs once; only that list calls them.

// render/
void RegisterAtlas();
// This group is in the global namespace. The list sits in Vantor::View, where an unqualified call
// still finds these, but only while no function of the same name is declared in Vantor::View or
// Vantor, since the inner name would hide the global one.
void RegisterBillboard();
void RegisterBillboardCamera();
void RegisterBillboardCanvas();
void RegisterFaceToCamera();
void RegisterNullCameraManager();
void RegisterSetRendererQueue();
void RegisterSetRendererQueueSingleMesh();

// text/
namespace Vantor::View {

// The definition has to be in Vantor::View too. Written in another namespace it compiles as a
// separate function, and the one declared here fails at link time once the list calls it.
void RegisterBitmapText();
void RegisterBitmapTextFont();
void RegisterEmojiDecoder();
void RegisterEmojiInputRichText();
void RegisterEmojiRichText();
void RegisterGradient();
void RegisterNPlayerActivityKeyboard();
void RegisterNTextInput();
void RegisterRichText();
void RegisterTailCutText();
void RegisterTText();
void RegisterTTextStyle();
void RegisterTTextStyleColor();
void RegisterTTextStyleGroup();
void RegisterTTextStyleManager();
void RegisterTTypeWriterEffect();
void RegisterTextRollingAnim();
// Not the same function as RegisterTTypeWriterEffect above: the names differ by a T and the case
// of one letter, and both signatures match, so a mix-up compiles and registers one class twice and
// the other not at all.
void RegisterTypewriterEffect();
void RegisterUrlText();

}  // namespace Vantor::View

// ui/
namespace Vantor::VuiExtend {

// A call from Vantor::View has to name VuiExtend:: for this group, because plain lookup goes
// outwards to Vantor and the global namespace and not into a sibling.
void RegisterCEventReceive();
void RegisterScrollRectItem();
void RegisterScrollRectTable();
void RegisterUIEventLuaTrigger();
void RegisterVuiEvent();

}  // namespace Vantor::VuiExtend

namespace Vantor::View {

void RegisterActiveFollow();
void RegisterAnimationDirection();
void RegisterAutoHideTable();
void RegisterBuildLvLayout();
void RegisterButtonColorSwitch();
void RegisterButtonGroup();
void RegisterButtonImageSwitch();
void RegisterButtonScale();
void RegisterButtonStyle();
void RegisterButtonTextColorSwitch();
void RegisterCDragEvent();
void RegisterFollowGameObject();
void RegisterGUIMaterialData();
void RegisterGameRoomAspectAdjust();
void RegisterGroupActive();
void RegisterGuideHelper();
void RegisterHeroRoadArrowTool();
void RegisterHoldableButton();
void RegisterImageExtension();
void RegisterKeyboardInputHandler();
void RegisterLimitInput();
void RegisterLocalization();
void RegisterMessageBox();
void RegisterMessageBoxButton();
void RegisterMessageBoxInfo();
void RegisterNextRebuild();
void RegisterOnTransformChangeEvent();
void RegisterPageToggle();
void RegisterPlayAnimation();
void RegisterPlayAnimator();
void RegisterPlaySound();
void RegisterPointerClickTrigger();
void RegisterRatioFix();
void RegisterRatioScaler();
void RegisterRectOffset();
void RegisterScaleXAdjustWithRatio();
void RegisterSetResolutionScript();
void RegisterScaleScroll();
void RegisterSlideTrigger();
void RegisterSwitchButton();
void RegisterSyncGameObject();
void RegisterTButton();
void RegisterTELayoutElem();
void RegisterTEffectUtils();
void RegisterTEmptyGraphic();
void RegisterTHoverButton();
void RegisterTImage();
void RegisterTLayout();
void RegisterTLayoutDirection();
void RegisterTLayoutItem();
void RegisterTPAtlasManager();
void RegisterTPixelMask();
void RegisterTRawImage();
void RegisterTRendererMaskGroup();
void RegisterTRendererMaskItem();
void RegisterTCircleList();
void RegisterTList();
void RegisterTListItem();
void RegisterTListItemClickable();
void RegisterTListItemSelectable();
void RegisterTScrollEvent();
void RegisterTScroller();
void RegisterTSlider();
void RegisterTToggle();
void RegisterTUIListCircle();
void RegisterTUIList();
void RegisterRotateAround();
void RegisterTUIListItem();
void RegisterTabBtn();
void RegisterTabGroup();
void RegisterUIAutoPath();
void RegisterUIAutoRoot();
void RegisterUIConfig();
void RegisterUISliderInput();
void RegisterUISliderStars();
void RegisterUIFollowObject();
void RegisterUIJoint();
void RegisterUILayoutManager();
void RegisterUILineToObject();
void RegisterUIParentJoint();
void RegisterUIParentObject();
void RegisterUISizeFollow();
void RegisterUISyncChildWidth();
void RegisterUITextFollow();
void RegisterUITextScaleFollow();
void RegisterUIToOrthSizeInOrth();
void RegisterUIToOrthSizeInPerspective();
void RegisterUPanelGray();
// The class itself is in Vantor, not Vantor::View; the function's namespace follows this block,
// and the definition must match it.
void RegisterVuiLocalize();
// A global class derived from engine::Button, so under the bases-first rule the engine's button
// comes before it.
void RegisterYayaButton();
void RegisterTiledCircleLayOut();
void RegisterTiledGridLayOut();
void RegisterTileScrollItem();
void RegisterTileScrollTable();

}  // namespace Vantor::View

// render/, the animation family (namespace Vantor::View)
namespace Vantor::View {

void RegisterAlphaAnimation();
void RegisterAnimGroup();
void RegisterAnimationTool();
void RegisterColorAnimation();
void RegisterCurveManager();
void RegisterFantasyLineAnimation();
// Names TrunkAnimation as its base and is itself the base of ImageAnimation, so the calls go
// Trunk, Frame, Image, although the declarations here run Frame, Image, Trunk.
void RegisterFrameAnimation();
void RegisterImageAnimation();
void RegisterLineAnimation();
void RegisterMatAlphaAnimation();
void RegisterMatColorAnimation();
void RegisterMatUVAnimation();
void RegisterPageAnimation();
void RegisterPopupAnim();
void RegisterRTLineAnimation();
void RegisterResZoneHighLightAnimation();
void RegisterRotateAnimation();
void RegisterScaleAnimation();
void RegisterShaderAnimation();
void RegisterShaderAnimationType();
// Base of the alpha, colour and fantasy line animations, whose functions are declared above it but
// have to be called after it.
void RegisterTTweenAnimation();
void RegisterTrunkAnimation();
void RegisterTweenPlayType();

}  // namespace Vantor::View

// render/, screen effects, baked lighting and the motion and material effect components
namespace Vantor::View {

void RegisterAnimationClipRateSetting();
void RegisterBakeManager();
void RegisterBloomImageEffect();
void RegisterCameraFilter();
void RegisterMeshFilterBakedInfo();
void RegisterMouseEffect();
void RegisterObjectTransformAnimation();
void RegisterRotate();
void RegisterRotateAxisAnimation();
void RegisterShadowHeightAdjust();
void RegisterUVAnimation();

}  // namespace Vantor::View

// render/, Zel sprites
namespace Vantor::View {

void RegisterDynamicZelRenderer();
void RegisterMCZelRendererManager();
void RegisterSerializableZelAnimInfo();
void RegisterZelAnimationSprite();
void RegisterZelAtlas();
void RegisterZelAtlasSpriteData();
void RegisterZelRenderer();
void RegisterZelSprite();

}  // namespace Vantor::View

// render/, environment batches
namespace Vantor::View {

void RegisterEnvType();
void RegisterMEBForEditor();
void RegisterMEBInnerRenderer();
void RegisterMEBManager();
void RegisterMapEnvBuildRenderer();

}  // namespace Vantor::View

// render/, thumbnail tiles
namespace Vantor::View {

void RegisterThumbnailCityZone();
void RegisterThumbnailTileAtlas();
void RegisterThumbnailTileColors();
void RegisterThumbnailTileManager();
void RegisterThumbnailTilePos();
void RegisterThumbnailTileRenderer();
void RegisterThumbnailTileSprite();

}  // namespace Vantor::View

// render/, tree batches
namespace Vantor::View {

void RegisterTreeMeshPrefab();
void RegisterTreeRenderer();
void RegisterWorldMapTreeRenderer();
void RegisterWorldMapTreeRendererData();

}  // namespace Vantor::View

// render/, effect players and the chapter arrow
namespace Vantor::View {

void RegisterChapterArrow();
void RegisterEffectReference();
void RegisterHeroActionData();
void RegisterHeroAnimationData();
void RegisterHeroAnimationMeshData();
void RegisterMeshAnimation();
void RegisterModelPrefabRefrence();
void RegisterParticleScaleAdjust();
void RegisterParticleSystemPlayer();

}  // namespace Vantor::View
