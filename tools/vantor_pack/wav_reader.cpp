// Walks the RIFF chunks with every length checked against the file, takes "fmt " and "data".
#include "wav_reader.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vantor_pack {
namespace {

// Turns a WAV file held in memory into a content value. WavToValue notes the format and a view of
// the sample bytes while it walks the chunks, and judges them only after the walk, so the two
// chunks may come in either order. The little-endian readers build numbers byte by byte, which
// works at unaligned addresses; they check no bounds, so the length tests must come first.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

engine::ContentValue WavToValue(std::span<const std::uint8_t> wav, std::string_view source) {
  auto fail = [&](std::string_view why) -> std::runtime_error {
    return std::runtime_error(std::string(source) + ": " + std::string(why));
  };
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a RIFF WAVE file");
  }
  int channels = 0, frequency = 0, bits = 0;
  std::span<const std::uint8_t> data;
  bool haveFormat = false, haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= wav.size()) {
    const std::uint8_t* chunk = wav.data() + pos;
    std::uint32_t size = Le32(chunk + 4);
    // Subtracting cannot wrap, because the loop condition guarantees 8 bytes after pos.
    if (size > wav.size() - pos - 8) throw fail("truncated chunk");
    const std::uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) throw fail("short format chunk");
      if (Le16(body) != 1) throw fail("only uncompressed PCM is supported");
      channels = Le16(body + 2);
      frequency = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = wav.subspan(pos + 8, size);
      haveData = true;
    }
    // Chunks are padded to even length and the pad byte is not counted in size: a size of 5
    // advances 14 bytes.
    pos += 8 + size + (size & 1);
  }
  if (!haveFormat || !haveData) throw fail("missing format or data chunk");
  if (bits != 16) throw fail("only 16-bit samples are supported");
  if (channels < 1) throw fail("no channels");
  std::size_t frame = std::size_t(channels) * 2;
  // Stereo has 4-byte frames, so 4096 bytes give 1024 samples, counted per channel.
  if (data.size() % frame != 0) throw fail("sample data does not fill whole frames");

  engine::ContentValue value;
  value.Set("channels", channels);
  value.Set("frequency", frequency);
  value.Set("samples", static_cast<std::int64_t>(data.size() / frame));
  value.Set("data", engine::ContentValue::ByteList(data.begin(), data.end()));
  return value;
}

}  // namespace vantor_pack
