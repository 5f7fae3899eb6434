// The quality level of the current World.

#include "engine/render/quality_settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "render/graphics_settings.h"

namespace engine {

// The order defines the levels: index 0 is Low and 2 is High. The static local is built on the
// first call and lives on, so the reference stays valid.
const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> kNames{"Low", "Medium", "High"};
  return kNames;
}

int QualitySettings::GetQualityLevel() { return GraphicsSettings::Current().qualityLevel; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  (void)applyExpensiveChanges;  // nothing expensive to apply in the stand-in
  // Taken from Names, so the bound follows when a level is added. With three names last is 2:
  // level 7 becomes 2 and -3 becomes 0, each with a warning.
  const int last = static_cast<int>(Names().size()) - 1;
  if (level < 0 || level > last) {
    Log::Warning("QualitySettings.SetQualityLevel: level " + std::to_string(level) + " is outside [0, " +
                 std::to_string(last) + "]; clamped");
    level = level < 0 ? 0 : last;
  }
  GraphicsSettings::Current().qualityLevel = level;
}

void RegisterQualitySettings() {
  ClassBuilder<QualitySettings>("QualitySettings")
      .StaticProperty("names", &QualitySettings::Names)
      .Static("GetQualityLevel", &QualitySettings::GetQualityLevel)
      .Static("SetQualityLevel", [](int level, std::optional<bool> applyExpensiveChanges) {
        // Scripts may leave the second argument out, which counts as true.
        QualitySettings::SetQualityLevel(level, applyExpensiveChanges.value_or(true));
      });
}

}  // namespace engine
