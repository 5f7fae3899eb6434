#pragma once
// Registers the engine classes that scripts are handed with the type registry, under the engine's
// class names in the global namespace: Object (with the static Destroy / DestroyImmediate),
// Component, SceneObject (constructed as SceneObject(name) in the current World), Bundle (an open
// content bundle), RoutineHandle, Transform, the value types Vector2, Vector3, Vector4, Quaternion,
// Color, Color32 and Rect, RectTransform, AudioClip and AudioSource; then the UI area: Ray, Camera,
// Canvas, CanvasScaler, RectTransformUtility, Texture2D, Sprite, Material, Font (with CharacterInfo
// and FontStyle), TextGenerationSettings (with its enums), TextGenerator (with UILineInfo), UIVertex,
// UIMeshBuilder, Graphic, MaskableGraphic, BaseMeshEffect, Image, RawImage, CanvasGroup, UIDump,
// Keyframe, AnimationCurve, LayoutElement, SizeFitter, LayoutUtility and LayoutRebuilder.
//
// The first World calls it (components are named by the registry), and every layer's
// Register<Layer>Exports() first: its classes build on these. Idempotent; main thread, before the
// first script state binds.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
