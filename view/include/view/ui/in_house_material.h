#pragma once
// The material rule of the in-house graphics (images, raw images, the text component): an explicit
// material wins, then the controller's shared material, then TEffectUtils' default material.
// Thread: main thread only.

#include "engine/render/material.h"
#include "view/ui/t_gui_controller.h"

namespace Vantor::View {

engine::Material* InHouseMaterial(engine::Material* explicitMaterial, const TGUIController& ctrl);

}  // namespace Vantor::View
