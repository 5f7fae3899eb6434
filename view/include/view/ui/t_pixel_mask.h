#pragma once
// TPixelMask (a global script class): a soft rectangular mask for the in-house graphics below it. A raw
// image that never draws (its mesh is cleared) and:
// - counts the shared materials of the graphics below it by key (HandleMat / RemoveMat). The first
//   registration of a key sets that material's "_ClipTex" (the mask's texture) and "_USE_3DMASK"
//   (by use3DMask); later changes of either reach a material only when its key registers anew.
// - in LateUpdate (after Update and routines) pushes into every registered material still alive
//   "_MaskRect" (its world rectangle clipped by every outer mask), "_ClipingRect" (its own),
//   "_Fade" and "_FadePower". Rectangles are (xMin, yMin, width, height); a clip is not clamped, so
//   masks that do not overlap give a negative width or height.
// - as a raycast filter, while active and enabled, accepts only screen points inside its own
//   rectangle, which confines hits on everything below it.
// Holds no ownership: the materials belong to TEffectUtils' table.
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/ui/ui_raycaster.h"
#include "view/ui/t_raw_image.h"

namespace Vantor::View {

class GUIMaterialData;

class TPixelMask final : public TRawImage, public engine::RaycastFilter {
 public:
  struct Registered {
    std::string key;
    engine::Ref<engine::Material> mat;
    int count = 0;
  };

  engine::Vector4 fade;
  engine::Vector4 fadePower;
  bool use3DMask = false;
  engine::Rect rect;

  engine::Rect GetRect();
  void HandleMat(const std::shared_ptr<GUIMaterialData>& matData);
  void RemoveMat(const std::shared_ptr<GUIMaterialData>& matData);
  void UpdateRect();
  // Registrations of a key (0 when none).
  int RegisteredCount(const std::string& key) const;

  bool IsRaycastLocationValid(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) const override;

 protected:
  void LateUpdate() override { UpdateRect(); }
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;

 private:
  std::vector<Registered>::iterator Find(const std::string& key);

  // A flat list: the per-frame push walks it, and a mask holds few keys (one per alpha texture and
  // main texture below it), so a search by key stays short.
  std::vector<Registered> managedMaterials_;
};

}  // namespace Vantor::View
