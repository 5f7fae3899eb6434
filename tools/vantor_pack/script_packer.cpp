/*
 * Copies Lua scripts to files named by the MD5 of their module name, and lists such files as index
 * entries. PackScripts derives the module name from the relative path, rejects clashes, then
 * copies. ScanScripts works from the finished files alone, so its entries carry hashed names and
 * not module names.
 */
#include "script_packer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "foundation/bytes.h"
#include "foundation/crypto/crc32.h"
#include "foundation/crypto/cryptograph_helper.h"

namespace fs = std::filesystem;

namespace vantor_pack {

std::string ScriptModuleName(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.extension() != ".lua")
    throw std::runtime_error(relative.string() + ": not a .lua file below the script folder");
  std::string name;
  // Path parts are joined with '+', and dots inside a part are replaced afterwards:
  // "ui/main.view.lua" gives "ui+main.view", then "ui+main+view". The ".." test has to run on the
  // raw parts, before that replacement.
  for (const fs::path& part : relative.parent_path() / relative.stem()) {
    if (part == ".." || part == ".") throw std::runtime_error(relative.string() + ": not below the script folder");
    if (!name.empty()) name += '+';
    name += part.string();
  }
  std::replace(name.begin(), name.end(), '.', '+');
  return name;
}

// The hash covers the module name, not the script's text, so an edited script keeps its file name.
std::string ScriptFileName(const std::string& moduleName, bool persistent) {
  return Vantor::Cryptograph::CryptographHelper::Md5String(moduleName) + (persistent ? ".u3d" : "");
}

std::vector<PackedScript> PackScripts(const fs::path& sourceFolder, const fs::path& outFolder, bool persistent) {
  std::vector<fs::path> sources;
  for (const auto& item : fs::recursive_directory_iterator(sourceFolder))
    if (item.is_regular_file() && item.path().extension() == ".lua") sources.push_back(item.path());
  std::sort(sources.begin(), sources.end());
  fs::create_directories(outFolder);
  std::map<std::string, fs::path> seen;
  std::vector<PackedScript> packed;
  for (const fs::path& source : sources) {
    const fs::path relative = fs::relative(source, sourceFolder);
    PackedScript script{ScriptModuleName(relative), {}};
    // emplace leaves an existing entry in place, so on a clash `at` points to the earlier file and
    // the message can name both. Scripts sorted before the clash have already been copied by then.
    const auto [at, fresh] = seen.emplace(script.moduleName, relative);
    if (!fresh)
      throw std::runtime_error(relative.string() + " and " + at->second.string() + " are both module " +
                               script.moduleName);
    script.file = outFolder / ScriptFileName(script.moduleName, persistent);
    // Overwriting lets a repeated run refresh the same output folder.
    fs::copy_file(source, script.file, fs::copy_options::overwrite_existing);
    packed.push_back(std::move(script));
  }
  return packed;
}

std::vector<IndexEntry> ScanScripts(const fs::path& folder) {
  std::vector<IndexEntry> entries;
  for (const auto& item : fs::directory_iterator(folder)) {
    if (!item.is_regular_file() || item.path().extension() != ".u3d") continue;
    std::ifstream in(item.path(), std::ios::binary);
    const Vantor::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit and throws here, instead of
    // being listed as an empty script. A file that is really empty passes.
    if (!in.good() && !in.eof()) throw std::runtime_error(item.path().string() + ": cannot read");
    IndexEntry entry;
    entry.abName = item.path().filename().string();
    entry.crc32 = Vantor::Update::Crc32::Compute(bytes);
    entry.size = static_cast<std::uint32_t>(bytes.size());
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.abName < b.abName; });
  return entries;
}

}  // namespace vantor_pack
