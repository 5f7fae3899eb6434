#pragma once
// Registers the engine classes that scripts are handed with the type registry, under the engine's
// class names in the global namespace: Object (with the static Destroy / DestroyImmediate),
// SceneObject (constructed as SceneObject(name) in the current World), Component, Transform, and the
// value types Vector2, Vector3, Vector4, Quaternion, Color, Color32, Rect and RoutineHandle; then the
// engine's own registrations that build on them (RectTransform, AudioClip, AudioSource).
//
// Idempotent; main thread, before the first script state binds.

namespace script {

void RegisterEngineTypes();

}  // namespace script
