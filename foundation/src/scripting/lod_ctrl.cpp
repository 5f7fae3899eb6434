#include "foundation/scripting/lod_ctrl.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/quality_settings.h"
#include "engine/render/shader.h"

namespace Vantor::Utils {

namespace {

// The engine's quality level and its global maximum shader level of detail (200, 300, 400).
void ApplyEngineDetail(int value) {
  engine::QualitySettings::SetQualityLevel(value);
  engine::Shader::SetGlobalMaximumLOD(value * 100 + 200);
}

}  // namespace

LODLevel LODCtrl::level = LODLevel::High;

const std::shared_ptr<engine::UIEvent<>>& LODCtrl::LevelChangedEvent() {
  static const auto event = std::make_shared<engine::UIEvent<>>();
  return event;
}

void LODCtrl::SetLODLevel(LODLevel newLevel) {
  const int value = static_cast<int>(newLevel);
  ApplyEngineDetail(value);
  level = newLevel;
  LevelChangedEvent()->Invoke();
}

bool LODCtrl::ShouldShow() const {
  switch (type) {
    case LODCtrlType::Only: return level == showLevel;
    case LODCtrlType::GreaterEqualThan: return level >= showLevel;
    case LODCtrlType::LessEqualThan: return level <= showLevel;
  }
  return true;
}

void LODCtrl::OnLevelChanged() {
  engine::SceneObject* object = GetSceneObject();
  if (!ShouldShow()) {
    // Only a hide of its own is marked: an object that other code deactivated must not be shown by
    // a later level change.
    if (object->ActiveSelf()) {
      object->SetActive(false);
      markAutoHide = true;
    }
  } else if (markAutoHide) {
    markAutoHide = false;
    object->SetActive(true);
  }
}

void LODCtrl::Awake() {
  // The listener holds a Ref: should the component go without its OnDestroy, the call does nothing.
  listener_ = LevelChangedEvent()->AddListener([self = engine::Ref<LODCtrl>(this)] {
    if (LODCtrl* ctrl = self.Get()) ctrl->OnLevelChanged();
  });
}

void LODCtrl::OnEnable() { OnLevelChanged(); }

void LODCtrl::OnDestroy() { LevelChangedEvent()->RemoveListener(listener_); }

void LODCtrl::ResetForTests() {
  level = LODLevel::High;
  LevelChangedEvent()->RemoveAllListeners();
}

void RegisterLODCtrl() {
  engine::ClassBuilder<LODCtrl>("Vantor.Utils.LODCtrl")
      .Base<engine::Component>()
      .Field("type", &LODCtrl::type)
      .Field("showLevel", &LODCtrl::showLevel)
      .Field("markAutoHide", &LODCtrl::markAutoHide)
      .Method("OnLevelChanged", &LODCtrl::OnLevelChanged)
      .Static("SetLODLevel", &LODCtrl::SetLODLevel)
      .StaticProperty("level", [] { return LODCtrl::level; })
      .StaticProperty("LevelChangedEvent", [] { return LODCtrl::LevelChangedEvent(); });
  engine::EnumBuilder<LODLevel>("Vantor.Utils.LODLevel")
      .Value("Low", LODLevel::Low)
      .Value("Medium", LODLevel::Medium)
      .Value("High", LODLevel::High);
  engine::EnumBuilder<LODCtrlType>("Vantor.Utils.LODCtrlType")
      .Value("Only", LODCtrlType::Only)
      .Value("GreaterEqualThan", LODCtrlType::GreaterEqualThan)
      .Value("LessEqualThan", LODCtrlType::LessEqualThan);
}

}  // namespace Vantor::Utils
