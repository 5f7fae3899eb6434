#pragma once
// Audio clips: 16-bit PCM samples. The decoded form (AudioClipData, any thread) and the clip asset
// (main thread). Payload: a value map {channels, frequency, samples, data: bytes (16-bit
// little-endian PCM, interleaved)}; the packer makes it from a WAV file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

struct AudioClipData {
  int channels = 0;
  int frequency = 0;
  std::int64_t samples = 0;  // per channel
  std::vector<std::uint8_t> pcm16;
};

class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, AudioClipData data) : Asset(AssetType::AudioClip, std::move(name)), data_(std::move(data)) {}
  int Channels() const { return data_.channels; }
  int Frequency() const { return data_.frequency; }
  std::int64_t Samples() const { return data_.samples; }
  // Seconds.
  float Length() const { return static_cast<float>(static_cast<double>(data_.samples) / data_.frequency); }
  const std::vector<std::uint8_t>& Pcm16() const { return data_.pcm16; }

 private:
  AudioClipData data_;
};

}  // namespace engine
