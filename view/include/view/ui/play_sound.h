#pragma once
// PlaySound (a global script class): plays an effect clip through AudioManager.instance on a click, a
// press, enabling or disabling, as `trigger` says. Each play takes `volume` from the stored switch
// "playerPrefsSound" first (enabling, disabling and Play()); a click on the object's button while it
// is not interactable plays `audioClipDisabled` instead, when that is set. Without an audio manager
// nothing plays. `btn` is the object's button, taken in Awake.
//
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"

namespace Vantor::View {

class PlaySound final : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::PointerDownHandler {
 public:
  enum class Trigger { OnClick = 0, OnEnable = 1, OnDisable = 2, OnDown = 3 };

  std::string audioClip;
  std::string audioClipDisabled;
  Trigger trigger = Trigger::OnClick;
  float volume = 1.0f;
  float pitch = 1.0f;
  engine::Ref<engine::Button> btn;

  void PlayEffect(const std::string& clipname);
  void Play();

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeStoredVolume();
};

}  // namespace Vantor::View
