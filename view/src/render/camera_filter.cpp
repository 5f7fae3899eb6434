/*
 * Passes its material to ShaderRefresh once, in Awake, and registers the material and `_parameter`
 * as fields that scene content fills.
 */
#include "view/render/camera_filter.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "view/render/shader_refresh.h"

namespace Vantor::View {

void CameraFilter::Awake() { ShaderRefresh::RefeshMat(mat.Get()); }

void RegisterCameraFilter() {
  engine::ClassBuilder<CameraFilter>("CameraFilter")
      .Base<engine::Component>()
      .ContentField("mat", &CameraFilter::mat)
      .ContentField("_parameter", &CameraFilter::_parameter);
}

}  // namespace Vantor::View
