/*
 * Sets the sprite name of the ImageExtension on its own object, asking one script function shared
 * by the Localization components to turn the key into that name. OnLocalize does the whole job,
 * and warns and stops when the function is unset or the key is empty.
 */
#include "view/ui/localization.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "script/call_reported.h"

script::LuaFunction& Localization::fnGetvalue() {
  // Function-local, so it outlives every script state.
  static script::LuaFunction fn;
  return fn;
}

void Localization::OnLocalize() {
  const script::LuaFunction& fn = fnGetvalue();
  if (!fn) {
    engine::Log::Warning("null fnGetvaluetion on getting Language!");
    return;
  }
  // Looked up again on each call that gets this far, so an image set through the field is
  // replaced.
  image = engine::Ref<ImageExtension>(GetSceneObject()->GetComponent<ImageExtension>());
  if (key.empty()) {
    engine::Log::Warning(GetSceneObject()->GetName() + "has not fill an Element key!");
    return;
  }
  ImageExtension* target = image.Get();
  if (!target) return;
  std::string spriteName;
  // When the script call fails, the sprite stays as it was.
  if (script::CallReported([&] { spriteName = fn.Invoke<std::string>(key); })) target->SetSpriteName(spriteName);
}

namespace Vantor::View {

void RegisterLocalization() {
  engine::ClassBuilder<Localization>("Localization")
      .Base<engine::Component>()
      .Field("key", &Localization::key)
      .Field("image", &Localization::image)
      .StaticProperty("fnGetvalue", [] { return Localization::fnGetvalue(); },
                      [](script::LuaFunction fn) { Localization::fnGetvalue() = std::move(fn); })
      .Method("OnLocalize", &Localization::OnLocalize);
}

}  // namespace Vantor::View
