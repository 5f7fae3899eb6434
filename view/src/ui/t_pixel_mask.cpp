/*
 * Clips materials to a rectangle by writing the mask's bounds and fade values into the materials
 * registered with it. HandleMat and RemoveMat count the users of a material by its id, and
 * UpdateRect sends the current values to the registered ones. The rectangle comes from GetRect,
 * which also narrows it by an enclosing mask.
 */
#include "view/ui/t_pixel_mask.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "view/render/shader_name_id_cache.h"
#include "view/ui/gui_material_data.h"

namespace Vantor::View {

// Returns the part of this mask that lies inside its outer masks, while the member rect keeps this
// mask's own unclipped rectangle. The call on the outer mask recurses outwards, so it refreshes
// the rect of those masks as well.
engine::Rect TPixelMask::GetRect() {
  // World corners 0 (bottom left) and 2 (top right); the other two are not needed for the rectangle.
  const engine::RectTransform* own = GetRectTransform();
  const engine::Rect local = own->GetRect();
  const engine::Vector3 bottomLeft = own->TransformPoint({local.x, local.y, 0.0f});
  const engine::Vector3 topRight = own->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
  rect = engine::Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
  TPixelMask* outerMask = ctrl.GetMask();
  if (!outerMask) return rect;
  const engine::Rect outer = outerMask->GetRect();
  // The overlap runs from the larger minimum to the smaller maximum: own x from 0 to 100 and outer
  // x from 40 to 200 give x 40 and width 60.
  const float xMin = std::max(rect.x, outer.x);
  const float yMin = std::max(rect.y, outer.y);
  const float xMax = std::min(rect.x + rect.width, outer.x + outer.width);
  const float yMax = std::min(rect.y + rect.height, outer.y + outer.height);
  return engine::Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

std::vector<TPixelMask::Registered>::iterator TPixelMask::Find(const std::string& key) {
  return std::find_if(managedMaterials_.begin(), managedMaterials_.end(), [&](const Registered& r) { return r.key == key; });
}

void TPixelMask::HandleMat(const std::shared_ptr<GUIMaterialData>& matData) {
  if (!matData) return;
  // A known id only raises its count; the material stored at first registration stays in place and
  // is not set up again.
  if (auto found = Find(matData->id); found != managedMaterials_.end()) {
    ++found->count;
    return;
  }
  if (engine::Material* mat = matData->mat.Get()) {
    mat->SetTexture(ShaderNameIDCache::_ClipTex, engine::Ref<engine::Texture2D>(GetTexture()));
    if (use3DMask)
      mat->EnableKeyword("_USE_3DMASK");
    else
      mat->DisableKeyword("_USE_3DMASK");
  }
  // An entry is added even when the material reference is empty, so that RemoveMat calls still
  // balance.
  managedMaterials_.push_back(Registered{matData->id, matData->mat, 1});
  GetTransform()->SetHasChanged(true);
}

void TPixelMask::RemoveMat(const std::shared_ptr<GUIMaterialData>& matData) {
  if (!matData) return;
  const auto found = Find(matData->id);
  if (found == managedMaterials_.end()) return;
  // The entry goes with its last user: after two HandleMat calls, the first RemoveMat leaves count
  // 1 and the second erases it.
  if (--found->count <= 0) managedMaterials_.erase(found);
}

void TPixelMask::UpdateRect() {
  const engine::Rect clipped = GetRect();
  const engine::Vector4 maskRect{clipped.x, clipped.y, clipped.width, clipped.height};
  // Must follow the GetRect call, which is what brings the member rect up to date.
  const engine::Vector4 ownRect{rect.x, rect.y, rect.width, rect.height};
  for (Registered& registered : managedMaterials_) {
    engine::Material* mat = registered.mat.Get();
    if (!mat) continue;
    mat->SetVector(ShaderNameIDCache::_MaskRect, maskRect);
    mat->SetVector(ShaderNameIDCache::_ClipingRect, ownRect);
    mat->SetVector(ShaderNameIDCache::_Fade, fade);
    mat->SetVector(ShaderNameIDCache::_FadePower, fadePower);
  }
}

int TPixelMask::RegisteredCount(const std::string& key) const {
  for (const Registered& r : managedMaterials_)
    if (r.key == key) return r.count;
  return 0;
}

bool TPixelMask::IsRaycastLocationValid(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) const {
  // A disabled mask filters nothing, so clicks outside its rectangle pass as well.
  if (!IsActiveAndEnabled()) return true;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(*GetRectTransform(), screenPoint, eventCamera);
}

// Built as a raw image and then emptied: the mask itself never draws.
void TPixelMask::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  TRawImage::OnPopulateMesh(vh);
  vh.Clear();
}

void RegisterTPixelMask() {
  engine::ClassBuilder<TPixelMask>("TPixelMask")
      .Base<TRawImage>()
      .Field("fade", &TPixelMask::fade)
      .Field("fadePower", &TPixelMask::fadePower)
      .Field("use3DMask", &TPixelMask::use3DMask)
      .Property("rect", [](const TPixelMask& m) { return m.rect; })
      .Method("GetRect", &TPixelMask::GetRect)
      .Method("HandleMat", &TPixelMask::HandleMat)
      .Method("RemoveMat", &TPixelMask::RemoveMat)
      .Method("UpdateRect", &TPixelMask::UpdateRect);
}

}  // namespace Vantor::View
