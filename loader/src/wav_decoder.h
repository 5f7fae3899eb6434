#pragma once
// The reader of downloaded sound, used by the HTTP worker when a call asks for an audio clip.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

namespace Vantor::Loader::detail {

// WAV (RIFF, 16-bit PCM) to an audio clip's data; throws std::runtime_error with the reason.
engine::AudioClipData DecodeWav(const std::string& bytes);

}  // namespace Vantor::Loader::detail
