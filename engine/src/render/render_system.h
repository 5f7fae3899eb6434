#pragma once
// RenderSystem: the World's enabled renderers and the frame record of what cameras see
// (render/render_record.h). It joins the UI stage after the UI system, so the record sees the frame's
// final meshes, and it holds the camera being recorded (Camera::Current) only while it records that
// camera. Only engine render sources include this.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/render/camera_image_effect.h"
#include "engine/render/render_record.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class CameraImageEffect;
class Component;
class World;

class RenderSystem final : public WorldSystem {
 public:
  explicit RenderSystem(World& world);

  static RenderSystem& Of(const Component& component);

  void RunFrameStage(FrameStage stage) override;
  const char* SystemName() const override { return "RenderSystem"; }

  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);

  Camera* CurrentCamera() const { return current_.Get(); }
  const RenderFrameRecord& Record() const { return record_; }
  // Makes the record now (the UI stage does so every frame).
  void MakeRecord();

 private:
  void RecordCamera(Camera& camera, RenderCameraDraw& draw);
  void RunImageEffects(Camera& camera, RenderCameraDraw& draw);

  World& world_;
  std::vector<Ref<Renderer>> renderers_;  // in the order they were enabled
  std::vector<Renderer*> seen_;           // scratch of one camera's record
  std::vector<Ref<CameraImageEffect>> effects_;  // scratch of one camera's image effects
  Ref<Camera> current_;
  std::uint64_t pathsHierarchy_ = 0;  // the hierarchy version the record's paths were made under
  bool pathsValid_ = false;
  RenderFrameRecord record_;
};

}  // namespace engine
