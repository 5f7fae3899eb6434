// A RIFF WAVE reader for downloaded sound: 16-bit PCM only (what the content packer also accepts).
// Every chunk length is checked against the bytes left, so a damaged or hostile file gives a clear
// error, never a read past the end.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wav_decoder.h"

namespace Vantor::Loader::detail {

namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("audio clip: " + why); }

}  // namespace

engine::AudioClipData DecodeWav(const std::string& bytes) {
  std::string_view b(bytes);
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") Fail("not a WAVE file");
  bool haveFormat = false;
  int channels = 0, frequency = 0, bits = 0, format = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    const std::uint64_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (size > b.size() - body) Fail("chunk '" + std::string(id) + "' runs past the end");
    if (id == "fmt ") {
      if (size < 16) Fail("format chunk too short");
      format = U16(b, body);
      channels = U16(b, body + 2);
      frequency = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) Fail("data before the format chunk");
      if (format != 1 || bits != 16) Fail("only 16-bit PCM is supported");
      if (channels <= 0 || frequency <= 0) Fail("bad channel count or frequency");
      engine::AudioClipData clip;
      clip.channels = channels;
      clip.frequency = frequency;
      const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
      clip.samples = static_cast<std::int64_t>(size / frameBytes);
      const auto* data = reinterpret_cast<const std::uint8_t*>(b.data() + body);
      clip.pcm16.assign(data, data + static_cast<std::size_t>(clip.samples) * frameBytes);
      return clip;
    }
    // Chunks are padded to an even length.
    at = body + static_cast<std::size_t>(size) + (size & 1);
  }
  Fail("no data chunk");
}

}  // namespace Vantor::Loader::detail
