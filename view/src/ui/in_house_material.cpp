/*
 * Picks the material to draw with: the explicit one first, then the controller's special material
 * if it holds one, else the default.
 */
#include "view/ui/in_house_material.h"

#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

engine::Material* InHouseMaterial(engine::Material* explicitMaterial, const TGUIController& ctrl) {
  if (explicitMaterial) return explicitMaterial;
  if (ctrl.specialMaterial && ctrl.specialMaterial->mat) return ctrl.specialMaterial->mat.Get();
  return TEffectUtils::DefaultGraphicMaterial();
}

}  // namespace Vantor::View
