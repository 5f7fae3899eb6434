#pragma once
// The view layer's classes as the type registry knows them: one Register<Class>() at the bottom of
// each class's own source file, listed in order by RegisterViewExports (view_exports.cpp).
// Each runs once; only that list calls them.

namespace Vantor::View {

void RegisterAlphaAnimation();
void RegisterAnimGroup();
void RegisterAnimationTool();
void RegisterColorAnimation();
void RegisterCurveManager();
void RegisterFantasyLineAnimation();
void RegisterFrameAnimation();
void RegisterImageAnimation();
void RegisterLineAnimation();
void RegisterPageAnimation();
void RegisterPopupAnim();
void RegisterRTLineAnimation();
void RegisterRotateAnimation();
void RegisterScaleAnimation();
void RegisterShaderAnimation();
void RegisterShaderAnimationType();
void RegisterTTweenAnimation();
void RegisterTrunkAnimation();
void RegisterTweenPlayType();

}  // namespace Vantor::View
