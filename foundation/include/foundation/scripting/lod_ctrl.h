#pragma once
// LODCtrl (Vantor.Utils): shows or hides its object by the global detail level.
//
// SetLODLevel(level) sets the engine's quality level to the level, its global maximum shader level
// of detail to level * 100 + 200, the static `level`, then raises LevelChangedEvent. Every LODCtrl
// runs its visibility test on that event and whenever it is enabled: the object should show when
// `type` Only and level == showLevel, GreaterEqualThan and level >= showLevel, LessEqualThan and
// level <= showLevel. Hiding deactivates an active object and sets markAutoHide (an object already
// inactive is left unmarked); showing activates it only when this component hid it, so an object
// deactivated by other code stays inactive through any change of level.
//
// Thread: main thread only. The event is the process's one; ResetForTests clears its listeners and
// puts the level back to High.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace Vantor::Utils {

enum class LODLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };
enum class LODCtrlType : std::int32_t { Only = 0, GreaterEqualThan = 1, LessEqualThan = 2 };

class LODCtrl final : public engine::Component {
 public:
  static LODLevel level;
  static const std::shared_ptr<engine::UIEvent<>>& LevelChangedEvent();
  static void SetLODLevel(LODLevel newLevel);

  LODCtrlType type = LODCtrlType::GreaterEqualThan;
  LODLevel showLevel = LODLevel::High;
  bool markAutoHide = false;

  bool ShouldShow() const;
  // The visibility test (also script-visible).
  void OnLevelChanged();

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::UIEventBase::ListenerId listener_ = 0;
};

}  // namespace Vantor::Utils
