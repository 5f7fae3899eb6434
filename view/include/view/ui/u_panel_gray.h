#pragma once
// UPanelGray (global): greys a set of graphics and makes a set of controls non-interactive, and
// restores both.
// - Grey: every live graphic of `images` takes the colour (1, 0, 1, 0) (how that draws is the UI
//   shaders' business), except one carrying a TButton in animation transition, which keeps its
//   colour; normal: each takes back its colour of `colors` (parallel to `images`). Live controls of
//   `selectables` are interactable exactly when not grey (a TButton through its own property).
// - SetGray before the start only records the state; the start applies it.
// - textMat ("UI/RGB_A_Text") and imageMat ("UI/TGUIGraphic", named "TGUIGraphic") are made once by
//   the first panel that wakes, for scripts; nothing else uses them. Held as Refs.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class UPanelGray final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Graphic>> images;
  std::vector<engine::Color> colors;
  std::vector<engine::Ref<engine::Selectable>> selectables;
  bool isGray = false;
  bool isStart = false;

  static engine::Ref<engine::Material>& textMat();
  static engine::Ref<engine::Material>& imageMat();

  void SetGray(bool v);
  // `images` becomes every active graphic below root; `colors` opaque white for each.
  void UpdateGraphics(engine::SceneObject* root);
  void AddGraphic(engine::Graphic* img);
  void AddGraphic(engine::Graphic* img, const engine::Color& color);
  // The index the graphic had, or -1.
  int RemoveGraphic(engine::Graphic* img);
  // After the start: drops destroyed graphics and their colours.
  void RemoveMissImg();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TakeColors();
};
