#pragma once
// Localization (a global component; not the language table Vantor::Localization): at start sets the
// ImageExtension on its object to the sprite name that the script function `fnGetvalue` gives for
// `key`. `fnGetvalue` belongs to the script state that set it: after a restart it reads as unset
// until the new scripts set it.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "script/lua_function.h"
#include "view/ui/image_extension.h"

class Localization final : public engine::Component {
 public:
  std::string key;
  engine::Ref<ImageExtension> image;

  static script::LuaFunction& fnGetvalue();

  void OnLocalize();

 protected:
  void Start() override { OnLocalize(); }
};
