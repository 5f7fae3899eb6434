#pragma once
// engine::QualitySettings: the current World's quality level (the global maximum shader level of detail
// beside it is Shader::GetGlobalMaximumLOD).
//
// Contract
// - Levels are indices into Names() ("Low", "Medium", "High"); a new World starts at the highest.
//   SetQualityLevel clamps a level outside them (logged).
// - The level belongs to the current World (a new World starts afresh). Main thread only.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  QualitySettings() = delete;

  static const std::vector<std::string>& Names();
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
};

}  // namespace engine
