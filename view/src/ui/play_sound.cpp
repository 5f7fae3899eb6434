/*
 * Plays a sound effect through the audio manager when the chosen trigger occurs or Play is called.
 * The stored sound switch overwrites volume on enable, on disable and in Play, while clicks and
 * presses use the value last read. Without an audio manager nothing is played.
 */
#include "view/ui/play_sound.h"

#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "platform/audio_manager.h"

namespace Vantor::View {

namespace {

bool HasAudioManager() { return Platform::AudioManager::instance() != nullptr; }

}  // namespace

void PlaySound::PlayEffect(const std::string& clipname) {
  // Tests for the manager itself, because scripts can call this method directly.
  if (Platform::AudioManager* manager = Platform::AudioManager::instance()) manager->PlayEffect(clipname, volume, pitch);
}

void PlaySound::TakeStoredVolume() {
  // An absent setting reads as 1. A volume set through the field is replaced here.
  volume = static_cast<float>(engine::World::Current().Prefs().GetInt(Platform::AudioManager::kSoundSwitchKey, 1));
}

void PlaySound::Play() {
  TakeStoredVolume();
  if (HasAudioManager()) PlayEffect(audioClip);
}

void PlaySound::OnPointerClick(engine::PointerEventData&) {
  if (trigger != Trigger::OnClick || !HasAudioManager()) return;
  // A button that cannot be clicked plays audioClipDisabled, or audioClip when that is empty.
  // Without a button the object counts as enabled.
  const bool disabled = btn && !btn->IsInteractable();
  PlayEffect(disabled && !audioClipDisabled.empty() ? audioClipDisabled : audioClip);
}

void PlaySound::OnPointerDown(engine::PointerEventData&) {
  if (trigger == Trigger::OnDown && HasAudioManager()) PlayEffect(audioClip);
}

// Replaces a btn set earlier, also when the object has no Button.
void PlaySound::Awake() { btn = engine::Ref<engine::Button>(GetSceneObject()->GetComponent<engine::Button>()); }

void PlaySound::OnEnable() {
  // Read whatever the trigger is, since later clicks and presses rely on it.
  TakeStoredVolume();
  if (trigger == Trigger::OnEnable && HasAudioManager()) PlayEffect(audioClip);
}

void PlaySound::OnDisable() {
  // Must come before PlayEffect, which passes volume on to the manager.
  TakeStoredVolume();
  if (trigger == Trigger::OnDisable && HasAudioManager()) PlayEffect(audioClip);
}

void RegisterPlaySound() {
  using P = PlaySound;
  using Event = engine::PointerEventData;
  engine::ClassBuilder<P>("PlaySound")
      .Base<engine::Component>()
      .Enum<P::Trigger>("Trigger", {{"OnClick", P::Trigger::OnClick},
                                    {"OnEnable", P::Trigger::OnEnable},
                                    {"OnDisable", P::Trigger::OnDisable},
                                    {"OnDown", P::Trigger::OnDown}})
      .Field("audioClip", &P::audioClip)
      .Field("audioClipDisabled", &P::audioClipDisabled)
      .Field("trigger", &P::trigger)
      .Field("volume", &P::volume)
      .Field("pitch", &P::pitch)
      .Field("btn", &P::btn)
      .Method("Play", &P::Play)
      .Method("PlayEffect", &P::PlayEffect)
      .Method("OnPointerClick", [](P& p, Event& e) { p.OnPointerClick(e); })
      .Method("OnPointerDown", [](P& p, Event& e) { p.OnPointerDown(e); });
}

}  // namespace Vantor::View
