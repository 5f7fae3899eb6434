// The engine's one list of its registered classes; each registration sits at the bottom of its class's
// own source file.

#include "engine/core/engine_types.h"

#include <mutex>

#include "core/exported_classes.h"

namespace engine {

void RegisterEngineTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Values first: the object classes' members take and give them.
    RegisterVector2();
    RegisterVector3();
    RegisterVector4();
    RegisterQuaternion();
    RegisterMatrix4x4();
    RegisterColor();
    RegisterColor32();
    RegisterRect();
    RegisterBounds();
    RegisterObject();
    RegisterComponent();
    RegisterSceneObject();
    RegisterBundle();
    RegisterObjectTemplate();
    RegisterRoutineHandle();
    RegisterTransform();
    RegisterRectTransform();
    RegisterAudioClip();
    RegisterAudioSource();
    // The UI area, in dependency order: cameras (which canvases and the screen conversions take),
    // canvases and their scaler, the screen conversions, the assets graphics hand out, text, the graphics,
    // the dump, the animation curves that UI tweens ease by, layout, input and UI events.
    RegisterRay();
    RegisterCamera();
    RegisterCanvas();
    RegisterCanvasScaler();
    RegisterRectTransformUtility();
    RegisterTexture2D();
    RegisterSprite();
    RegisterMaterial();
    // Recorded rendering: shaders and layers, property blocks, meshes, the renderers that draw them.
    RegisterShader();
    RegisterLayerMask();
    RegisterMaterialPropertyBlock();
    RegisterMesh();
    RegisterMeshFilter();
    RegisterRenderer();
    RegisterMeshRenderer();
    RegisterMinMaxCurve();
    RegisterParticleSystem();
    RegisterParticleSystemRenderer();
    RegisterRenderDump();
    RegisterStaticBatchingUtility();
    RegisterSkinnedMeshRenderer();
    RegisterFont();
    RegisterTextGenerationSettings();
    RegisterTextGenerator();
    RegisterUIVertex();
    RegisterUIMeshBuilder();
    RegisterGraphic();
    RegisterMaskableGraphic();
    RegisterBaseMeshEffect();
    RegisterImage();
    RegisterRawImage();
    RegisterText();
    RegisterCanvasGroup();
    RegisterUIDump();
    RegisterUISnapshot();
    RegisterKeyframe();
    RegisterAnimationCurve();
    RegisterLayoutElement();
    RegisterSizeFitter();
    RegisterLayoutUtility();
    RegisterLayoutRebuilder();
    // Input, then the event system and what it calls: event data, raycasters, UI events, triggers and
    // the controls.
    RegisterInput();
    RegisterEventData();
    RegisterUIRaycaster();
    RegisterEventSystem();
    RegisterUiEvents();
    RegisterEventTrigger();
    RegisterSelectable();
    RegisterButton();
    RegisterToggle();
    RegisterSlider();
    RegisterInputField();
    RegisterScrollView();
    // Animation: clips, the clip player and its states, the state-machine animator.
    RegisterAnimationClip();
    RegisterAnimationState();
    RegisterAnimation();
    RegisterAnimatorStateInfo();
    RegisterAnimator();
    // Physics: colliders, then the hit record and the ray casts that hand it out.
    RegisterCollider();
    RegisterBoxCollider();
    RegisterSphereCollider();
    RegisterRaycastHit();
    RegisterPhysics();
    // Quality and lighting settings (lightmaps hold textures).
    RegisterQualitySettings();
    RegisterLightmapData();
    RegisterLightmapSettings();
  });
}

}  // namespace engine
