#pragma once
// PlayMovie (optional component of the first scene): plays `movieName` with the engine's full-screen
// movie playback (black background, no controls) when it starts, then at the end of that frame shows
// `_logo`, disables itself and enables `_begin` (the start component, kept disabled until then).
// Thread: main thread only.

#include <string>

#include "boot/loading_first.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

class PlayMovie final : public engine::Component {
 public:
  std::string movieName;
  engine::Ref<engine::SceneObject> _logo;
  engine::Ref<LoadingFirst> _begin;

  void LoadGame();

 protected:
  void Start() override;

 private:
  engine::Routine PlayAndLoad();
  engine::RoutineHandle movie_;
};
