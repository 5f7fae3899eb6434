#pragma once
// The view layer's classes as the type registry knows them: one Register<Class>() at the bottom of each
// class's own source file, listed in order by RegisterViewExports (view_exports.cpp), bases first.
// Each runs once; only that list calls them.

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
