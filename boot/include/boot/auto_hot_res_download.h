#pragma once
// AutoHotResDownLoad: starts the background download of the background band once per content version.
// One second after it starts, when the background marker is missing, it queues the installed index's
// background entries (writing the marker when they all arrive without error) and begins downloading;
// from then on enabling it begins and disabling it suspends the downloader.
//
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vantor::Update {

class AutoHotResDownLoad final : public engine::Component {
 public:
  static constexpr float kStartDelaySeconds = 1.0f;

  bool started() const { return started_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine StartLater();

  bool started_ = false;
};

}  // namespace Vantor::Update
