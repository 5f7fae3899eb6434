// LuaHelper: bytes and text, the string hash, local data, script references and the movie call.
//
// Local data is the cipher text alone (no header, length or checksum), so a file written by an
// earlier install stays readable with the same key and IV. A save goes through a temporary file
// renamed into place: a crash leaves the old data or the new, never half of either.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "foundation/crypto/cryptograph_errors.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/confined_path.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_io.h"
#include "foundation/scripting/lua_helper.h"
#include "foundation/scripting/string_hash.h"

namespace Vantor::Utils {

namespace {

struct LocalDataCipher {
  Bytes key = Bytes(LuaHelper::kDefaultLocalDataKey.begin(), LuaHelper::kDefaultLocalDataKey.end());
  Bytes iv = Bytes(LuaHelper::kDefaultLocalDataIv.begin(), LuaHelper::kDefaultLocalDataIv.end());
};

LocalDataCipher& Cipher() {
  static LocalDataCipher cipher;
  return cipher;
}

LuaHelper::NativeCall gNativeCall = nullptr;
LuaHelper::Collector gCollector = nullptr;

std::optional<std::filesystem::path> LocalDataPath(std::string_view fileName, const char* operation) {
  std::optional<std::string> path = ConfinedPath(CUtils::realPersistentDataPath(), fileName);
  if (!path || fileName.empty()) {
    engine::Log::Error(std::string("LuaHelper.") + operation + ": the name \"" + std::string(fileName) +
                       "\" does not name a file in the persistent folder");
    return std::nullopt;
  }
  return std::filesystem::path(*path);
}

// The length of a well-formed UTF-8 sequence at text[at], or 0 when it is not one. A bad sequence
// is replaced by one U+FFFD per maximal subpart, as the Unicode standard recommends.
std::size_t SequenceLength(ByteView text, std::size_t at, std::size_t& validPrefix) {
  const std::uint8_t lead = text[at];
  validPrefix = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) return 0;
    const std::uint8_t c = text[at + k];
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    validPrefix = k + 1;
  }
  return length;
}

}  // namespace

void LuaHelper::SetLocalDataCipher(ByteView key, ByteView iv) {
  VANTOR_ASSERT(key.size() == 16 && iv.size() == 16, "the local-data key and IV are 16 bytes each");
  Cipher().key.assign(key.begin(), key.end());
  Cipher().iv.assign(iv.begin(), iv.end());
}

void LuaHelper::SetNativeCall(NativeCall call) { gNativeCall = call; }

void LuaHelper::SetCollector(Collector collector) { gCollector = collector; }

void LuaHelper::GCCollect() {
  if (gCollector) gCollector();
}

Bytes LuaHelper::GetBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string LuaHelper::GetUTF8String(ByteView bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t validPrefix = 1;
    if (const std::size_t length = SequenceLength(bytes, at, validPrefix)) {
      out.append(reinterpret_cast<const char*>(bytes.data() + at), length);
      at += length;
    } else {
      out += "\xEF\xBF\xBD";
      at += validPrefix;
    }
  }
  return out;
}

std::int32_t LuaHelper::StringToHash(std::string_view text) { return Utils::StringToHash(text); }

void LuaHelper::ReleaseLuaFn(script::LuaFunction fn) {
  // The binding made a reference for the argument; dropping it here is all a release can do, as every
  // other holder keeps (and later drops) its own share.
  if (fn) fn.Release();
}

bool LuaHelper::SaveLocalData(std::string_view fileName, std::string_view text) {
  const auto path = LocalDataPath(fileName, "SaveLocalData");
  if (!path) return false;
  try {
    const Bytes cipherText = Cryptograph::CryptographHelper::Encrypt(AsBytes(text), Cipher().key, Cipher().iv);
    std::filesystem::create_directories(path->parent_path());
    WriteFileAtomically(*path, cipherText);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error("LuaHelper.SaveLocalData: " + path->string() + " was not written: " + error.what());
    return false;
  }
}

std::string LuaHelper::LoadLocalData(std::string_view fileName) {
  const auto path = LocalDataPath(fileName, "LoadLocalData");
  if (!path) return {};
  const std::optional<Bytes> cipherText = ReadFileBytes(*path);
  if (!cipherText) return {};
  try {
    return GetUTF8String(Cryptograph::CryptographHelper::Decrypt(*cipherText, Cipher().key, Cipher().iv));
  } catch (const Cryptograph::CryptographicError& error) {
    throw std::runtime_error("LuaHelper.LoadLocalData: " + path->string() + " does not decrypt: " + error.what());
  }
}

void LuaHelper::PlayMovie(std::string_view movieName, int /*mode*/) {
  if (!gNativeCall) {
    engine::Log::Error("LuaHelper.PlayMovie: no native call is installed; \"" + std::string(movieName) +
                       "\" does not play");
    return;
  }
  gNativeCall("PlayMovie", movieName, true, false);
}

void LuaHelper::ResetForTests() { Cipher() = LocalDataCipher{}; }

}  // namespace Vantor::Utils
