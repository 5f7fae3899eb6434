#pragma once
// BloomImageEffect: a full-screen flash over a camera's image that fades out from full strength
// (Play(true): "flarePower" falls by 0.5 a second, "lightPower" by 0.25, and the effect stops when
// the flare reaches 0, after 2 s) or builds up without end (Play(false)), or is held at full strength
// (PlayForceOn). It sits on the camera's object and passes the image through `mat` (a recorded
// full-screen pass) while it plays; it disables itself when created and when a fade-out ends, so an
// idle effect records no pass and costs nothing.
//
// `mat` is the scene's material, written in place (its shader takes the floats "flarePower" and
// "lightPower"). Without a material the values still fade but nothing is written and no pass is
// recorded. Time step: the engine's scaled frame time. Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/render/camera_image_effect.h"
#include "engine/render/material.h"

namespace Vantor::View {

class BloomImageEffect final : public engine::CameraImageEffect {
 public:
  bool isPlaying = false;
  bool isIn = true;
  float flare = 1.0f;
  float _light = 1.0f;
  bool isForceOn = false;
  engine::Ref<engine::Material> mat;

  void Play(bool in);
  void PlayForceOn();

  void OnRenderImage(engine::CameraImage& image) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void WritePowers(float flarePower, float lightPower);
};

}  // namespace Vantor::View
