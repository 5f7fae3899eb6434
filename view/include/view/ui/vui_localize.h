#pragma once
// Vantor::VuiLocalize: sets its object's label from the language table (Vantor::Localization) at
// start and on every later enable. An empty `key` is taken once from the label's own text and kept.
// Writing `value` sets a UI text's text, or else names an image's sprite; an empty value (a key the
// table lacks) changes nothing.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"

namespace Vantor {

class VuiLocalize final : public engine::Component {
 public:
  std::string key;
  bool mStarted = false;

  void SetValue(const std::string& value);
  void OnLocalize();

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace Vantor
