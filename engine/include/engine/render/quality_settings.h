#pragma once
// engine::QualitySettings: the current quality level of the World, and the global maximum shader level
// of detail that renderers are recorded under (Shader.globalMaximumLOD for scripts).
//
// Contract
// - Levels are indices into Names() ("Low", "Medium", "High"); a new World starts at the highest.
//   SetQualityLevel clamps a level outside them (logged).
// - GlobalMaximumLOD starts at the largest int (every shader level allowed); any value is kept.
// - Both belong to the current World (a new World starts afresh). Main thread only.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  QualitySettings() = delete;

  static const std::vector<std::string>& Names();
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  static int GlobalMaximumLOD();
  static void SetGlobalMaximumLOD(int lod);
};

}  // namespace engine
