#pragma once
// Billboard: turns its object (or, with IsRoot, chosen descendants) towards a camera every frame.
//
// - ToCamera: the camera faced; when unset at enabling, the camera being recorded at that moment
//   (engine::Camera::Current), if any. Without a camera nothing turns.
// - IsRoot: turn ChildTransforms (each towards the camera's position) instead of the object. When
//   created, ChildTransforms holds the object and all its active descendants; at every enabling it is
//   rebuilt from the object and its active descendants (hierarchy order) whose name contains an entry
//   of WhiteList (case counts; an empty WhiteList selects none). The object itself is never turned
//   this way.
// - Without IsRoot the object takes the rotation looking along the camera's position seen from the
//   world origin (not from the object).
// - IsFixedYAxis: the target's height is replaced by the turned transform's own, so only the heading
//   changes.
// - A zero look vector keeps the rotation.
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

class Billboard final : public engine::Component {
 public:
  engine::Ref<engine::Camera> ToCamera;
  bool IsRoot = false;
  bool IsFixedYAxis = false;
  std::vector<std::string> WhiteList;
  std::vector<engine::Ref<engine::Transform>> ChildTransforms;
  engine::Vector3 mDirTemp;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CollectChildren(bool byWhiteList);
};
