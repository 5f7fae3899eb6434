#pragma once
// Registers the view's script-visible classes with the type registry (the foundation's, and so the
// engine's, first, and the script host's), so that every script state bound afterwards sees them, and so
// that scenes naming them load: Atlas, Billboard, BillboardCamera, BillboardCanvas, FaceToCamera,
// NullCameraManager, SetRendererQueue, SetRendererQueueSingleMesh; the UI toolkit's VuiEvent,
// CEventReceive, CDragEvent, UIEventLuaTrigger, PointerClickTrigger, TEffectUtils, GUIMaterialData,
// TImage, TRawImage, TPixelMask, TRendererMaskItem, TRendererMaskGroup, TEmptyGraphic.
// Idempotent; main thread, before the first script state binds.

namespace Vantor::View {

void RegisterViewExports();

}  // namespace Vantor::View
