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
#include "engine/core/utf8.h"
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
  // Well-formed sequences are copied as they stand; each maximal subpart of bad input becomes U+FFFD.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < text.size();) {
    const engine::utf8::Decoded d = engine::utf8::Decode(text, at);
    if (d.valid) {
      out.append(text.substr(at, d.length));
    } else {
      engine::utf8::Append(out, engine::utf8::kReplacement);
    }
    at += d.length;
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
