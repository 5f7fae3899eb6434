// The script loader: module names to chunk bytes.
//
// "ui.main" and "ui/main" both become "ui+main", whose file is md5("ui+main") + ".u3d". The whole
// name is hashed, so nothing in a module name can reach the file system as a path.
//
// The persistent copy (written by hot update) is downloaded content: it runs only when the script
// trust says the bundle index lists that file with the CRC-32 of the bytes found. Otherwise the
// built-in copy, "luac/<md5>" in the app-content folder, is used, with a warning that names the
// skipped file. A module found in neither place fails the require with an error naming it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "host/plua.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/crypto/crc32.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"

namespace Vantor {

namespace {

// Script files beyond this are refused rather than read whole.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// The whole file, or nullopt when there is none. Throws for a file that cannot be read or is too big.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw std::runtime_error("cannot read the script file '" + path.string() + "': " + ec.message());
  if (size > kMaxScriptBytes)
    throw std::runtime_error("the script file '" + path.string() + "' is too large (" + std::to_string(size) + " bytes)");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error("cannot read the script file '" + path.string() + "'");
  return bytes;
}

}  // namespace

void PLua::SetScriptTrust(std::shared_ptr<const ScriptTrust> trust) { trust_ = std::move(trust); }

std::vector<std::uint8_t> PLua::Loader(const std::string& name) {
  std::string flat = name;
  for (char& c : flat)
    if (c == '.' || c == '/') c = '+';
  return LoadLuaBytes(flat);
}

std::vector<std::uint8_t> PLua::LoadLuaBytes(const std::string& name) {
  const std::string hashed = Cryptograph::CryptographHelper::Md5String(name);
  const std::string fileName = hashed + ".u3d";
  const std::filesystem::path persistent = std::filesystem::path(Utils::CUtils::realPersistentDataPath()) / fileName;
  if (std::optional<std::vector<std::uint8_t>> bytes = ReadWhole(persistent)) {
    const std::uint32_t crc = Update::Crc32::Compute(ByteView(*bytes));
    if (trust_ && trust_->IsTrusted(fileName, crc)) return std::move(*bytes);
    engine::Log::Warning("PLua: the persistent script '" + name + "' (" + fileName +
                         ") is not listed in the bundle index with its CRC-32; using the built-in copy");
  }
  const std::filesystem::path builtIn =
      std::filesystem::path(engine::World::Current().Facts().appContentPath) / "luac" / hashed;
  if (std::optional<std::vector<std::uint8_t>> bytes = ReadWhole(builtIn)) return std::move(*bytes);
  throw std::runtime_error("cannot find the script '" + name + "' (" + fileName + ")");
}

}  // namespace Vantor
