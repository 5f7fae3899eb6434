#pragma once
// ReferenceCount: a component that holds one count on a bundle while its scene object lives.
// ReferenceCountInfo: a component with one text, no behaviour.
//
// When created (Awake) it raises the count of `assetbundle` (by default the hashed file name of its
// object's name without "(Clone)", plus ".u3d"); when destroyed it lowers it, but only when its own
// raise succeeded, so a count it never raised is never lowered. Failures are logged as warnings.
//
// Thread: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace Vantor::Loader {

class ReferenceCount final : public engine::Component {
 public:
  void AddReferCount();
  void SubtractReferCount();

  std::string assetbundle;
  std::int32_t assetHashCode = 0;

 protected:
  void Awake() override { AddReferCount(); }
  void OnDestroy() override { SubtractReferCount(); }

 private:
  std::string ObjectPath() const;
  bool raised_ = false;
};

class ReferenceCountInfo final : public engine::Component {
 public:
  std::string info;
};

}  // namespace Vantor::Loader
