#pragma once
// RIFF WAVE files (uncompressed 16-bit PCM) to the value tree of an audio clip asset.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/content/content_value.h"

namespace vantor_pack {

// {channels, frequency, samples, data}. Throws std::runtime_error naming `source` for anything but a
// well-formed 16-bit PCM file.
engine::ContentValue WavToValue(std::span<const std::uint8_t> wav, std::string_view source);

}  // namespace vantor_pack
