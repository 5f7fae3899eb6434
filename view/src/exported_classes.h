#pragma once
// The view's classes as the type registry knows them: one Register<Class>() at the bottom of each class's
// own source file, listed in order (bases first) by Vantor::View::RegisterViewExports (view_exports.cpp).
// Each runs once; only that list calls them.

// render/
void RegisterAtlas();
void RegisterBillboard();
void RegisterBillboardCamera();
void RegisterBillboardCanvas();
void RegisterFaceToCamera();
void RegisterNullCameraManager();
void RegisterSetRendererQueue();
void RegisterSetRendererQueueSingleMesh();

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
