#pragma once
// The view layer's classes as the type registry knows them: one Register<Class>() at the bottom of each
// class's own source file, listed in order (bases first) by RegisterViewExports (view_exports.cpp).
// Each runs once; only that list calls them.

namespace Vantor::VuiExtend {

void RegisterCEventReceive();
void RegisterUIEventLuaTrigger();
void RegisterVuiEvent();

}  // namespace Vantor::VuiExtend

namespace Vantor::View {

void RegisterCDragEvent();
void RegisterGUIMaterialData();
void RegisterPointerClickTrigger();
void RegisterTEffectUtils();
void RegisterTEmptyGraphic();
void RegisterTImage();
void RegisterTPixelMask();
void RegisterTRawImage();

}  // namespace Vantor::View
