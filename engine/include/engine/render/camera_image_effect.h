#pragma once
// engine::CameraImageEffect: a component on a camera's object that works on the camera's finished image
// (a post-process step). While the frame record is made for that camera (render_record.h), after its
// renderers, every active and enabled effect on the camera's object is called in component order with
// the camera's image; an effect that blits it through a material records one full-screen pass
// (RenderImagePass). A disabled effect takes no part, so an idle effect costs nothing.
//
// An exception from OnRenderImage is logged ("Exception in OnRenderImage of 'name' (Type): what") and
// the record goes on. Thread: main thread only.

#include "engine/core/component.h"

namespace engine {

class Material;
struct RenderCameraDraw;

// The image of the camera being recorded, as an effect sees it.
class CameraImage {
 public:
  CameraImage(RenderCameraDraw& draw, const Component& effect) : draw_(draw), effect_(effect) {}

  // Copies the image to the output through `material` (a full-screen pass): recorded with the
  // material's values as they are now.
  void Blit(const Material& material);

 private:
  RenderCameraDraw& draw_;
  const Component& effect_;
};

class CameraImageEffect : public Component {
 public:
  virtual void OnRenderImage(CameraImage& image) = 0;
};

}  // namespace engine
