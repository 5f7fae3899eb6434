// What scripts see of the localisation: Vantor.Localization.

#include "foundation/localization_exports.h"

#include <mutex>

#include "engine/core/type_builder.h"
#include "foundation/text/localization.h"
#include "script/engine_exports.h"

namespace Vantor {

// The once flag makes repeated calls harmless to the registry and holds back concurrent callers
// until the class is complete. This flag is separate from the one in RegisterFoundationExports.
void RegisterLocalizationExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    // Scripts can choose the language in two ways: by name, through the language property, or by
    // the number of an engine::SystemLanguage value, through SetLanguage. The setters and methods
    // only pass their arguments on to Localization.
    engine::ClassBuilder<Localization>("Vantor.Localization", engine::ClassKind::Shared)
        .Constant("KEY_LAN", std::string(Localization::KEY_LAN))
        .StaticProperty("language", [] { return Localization::language(); },
                        [](const std::string& value) { Localization::SetLanguageName(value); })
        .StaticProperty("localizationHasBeenSet", [] { return Localization::localizationHasBeenSet(); },
                        [](bool value) { Localization::SetLocalizationHasBeenSet(value); })
        .Static("SetLanguage", [](int lan) { Localization::SetLanguage(static_cast<engine::SystemLanguage>(lan)); })
        .Static("Load", [](const std::vector<std::uint8_t>& bytes) { Localization::Load(bytes); })
        .Static("Get", [](const std::string& key) { return Localization::Get(key); })
        .Static("Exists", [](const std::string& key) { return Localization::Exists(key); });
  });
}

}  // namespace Vantor
