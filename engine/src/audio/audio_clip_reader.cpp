// Audio clips: channels, frequency and a sample count that must match the PCM data.
#include "content/asset_readers.h"

namespace engine::content_detail {

AudioClipData ReadAudioClip(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  AudioClipData a;
  // The fallback 0 lies below the minimum of 1, so a missing channel count or frequency fails in
  // IntIn instead of getting a default.
  a.channels = f.IntIn("channels", 0, 1, 16);
  a.frequency = f.IntIn("frequency", 0, 1, 1'000'000);
  a.samples = f.Int("samples");
  const ContentValue* data = f.Find("data");
  if (!data || !data->AsBytes()) f.Fail("data", "must be bytes");
  a.pcm16 = *data->AsBytes();
  std::uint64_t frameBytes = std::uint64_t(a.channels) * 2;
  // A frame holds one 16-bit value per channel: 2 channels and 100 samples need 400 bytes. The
  // sign is tested first because the cast would turn a negative count into a huge one.
  if (a.samples < 0 || std::uint64_t(a.samples) * frameBytes != a.pcm16.size()) {
    f.Fail("samples", "does not match the size of the sample data");
  }
  return a;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, AudioClipData&& decoded, AssetLinks&) {
  return std::make_unique<AudioClip>(std::move(assetName), std::move(decoded));
}

}  // namespace engine::content_detail
