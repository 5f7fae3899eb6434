#pragma once
// The engine's classes as the type registry knows them: one Register<Class>() at the bottom of each
// class's own source file, listed in order (bases first) by RegisterEngineTypes (engine_types.cpp).
// Each runs once; only that list calls them.

namespace engine {

// core/
void RegisterObject();
void RegisterComponent();
void RegisterSceneObject();
// content/
void RegisterBundle();
void RegisterObjectTemplate();
void RegisterRoutineHandle();
void RegisterTransform();
// math/
void RegisterVector2();
void RegisterVector3();
void RegisterVector4();
void RegisterQuaternion();
void RegisterMatrix4x4();
void RegisterColor();
void RegisterColor32();
void RegisterRect();
void RegisterBounds();
// ui/ (the rectangle)
void RegisterRectTransform();
// audio/
void RegisterAudioClip();
void RegisterAudioSource();
// render/ (cameras, and the assets the UI hands out)
void RegisterRay();
void RegisterCamera();
void RegisterTexture2D();
void RegisterSprite();
void RegisterMaterial();
// render/ (recorded rendering: property ids and shaders, layers, meshes, renderers, the frame dump)
void RegisterShader();
void RegisterLayerMask();
void RegisterMaterialPropertyBlock();
void RegisterMesh();
void RegisterMeshFilter();
void RegisterRenderer();
void RegisterMeshRenderer();
void RegisterMinMaxCurve();
void RegisterParticleSystem();
void RegisterParticleSystemRenderer();
void RegisterRenderDump();
void RegisterStaticBatchingUtility();
void RegisterSkinnedMeshRenderer();
// ui/ (text: fonts with CharacterInfo and FontStyle, the generation settings with their enums, the
// generator with UILineInfo)
void RegisterFont();
void RegisterTextGenerationSettings();
void RegisterTextGenerator();
// ui/
void RegisterCanvas();
void RegisterCanvasScaler();
void RegisterRectTransformUtility();
void RegisterUIVertex();
void RegisterUIMeshBuilder();
void RegisterGraphic();
void RegisterMaskableGraphic();
void RegisterBaseMeshEffect();
void RegisterImage();
void RegisterRawImage();
void RegisterText();
void RegisterCanvasGroup();
void RegisterUIDump();
void RegisterUISnapshot();
void RegisterLayoutElement();
void RegisterSizeFitter();
void RegisterLayoutUtility();
void RegisterLayoutRebuilder();
// input/ and ui/ (input, the event system and the controls)
void RegisterInput();
void RegisterEventData();
void RegisterUIRaycaster();
void RegisterEventSystem();
void RegisterUiEvents();
void RegisterEventTrigger();
void RegisterSelectable();
void RegisterButton();
void RegisterToggle();
void RegisterSlider();
void RegisterInputField();
void RegisterScrollView();
// math/ (the curves UI tweens ease by)
void RegisterKeyframe();
void RegisterAnimationCurve();
// animation/
void RegisterAnimationClip();
void RegisterAnimationState();
void RegisterAnimation();
void RegisterAnimatorStateInfo();
void RegisterAnimator();
// physics/
void RegisterCollider();
void RegisterBoxCollider();
void RegisterSphereCollider();
void RegisterRaycastHit();
void RegisterPhysics();
// render/ (quality and lighting settings)
void RegisterQualitySettings();
void RegisterLightmapData();
void RegisterLightmapSettings();

}  // namespace engine
