#pragma once
// The UI area's registrations with the type registry, in dependency order: cameras (which canvases
// and the screen conversions take), canvases and their scaler, the screen conversions, the graphics,
// the dump, the animation curves that UI tweens ease by, then input, the event system and the
// controls. Needs the engine's base classes and values registered first (Object,
// Component, Transform, RectTransform, the vectors, Color, Rect). Idempotent; main thread, before the
// first script state binds.

namespace engine {

void RegisterUiTypes();
// Texture2D, Sprite and Material as the UI hands them out (part of RegisterUiTypes), each unless it is
// registered already.
void RegisterUiAssetTypes();

}  // namespace engine
