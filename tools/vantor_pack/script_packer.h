#pragma once
// Script files as the client's script loader finds them. A module's name is its path below the script
// folder without ".lua", with every '/' and '.' turned into '+' ("ui/main.lua" -> "ui+main"); its file
// is the lower-case MD5 text of that name: built-in copies ("luac/<md5>", no extension) or persistent
// copies ("<md5>.u3d", as hot update writes them and as an index lists them). Chunks are copied as
// they are (Lua source or precompiled Lua 5.1).
//
//   vantor-pack scripts SCRIPT_FOLDER --out OUT_FOLDER [--persistent]
//   vantor-pack index BUNDLE_FOLDER --scripts FOLDER ...   also lists FOLDER's persistent scripts

#include <filesystem>
#include <string>
#include <vector>

#include "index_packer.h"

namespace vantor_pack {

// "ui/main.lua" -> "ui+main". Throws std::runtime_error for a path that is not a ".lua" file below the
// folder.
std::string ScriptModuleName(const std::filesystem::path& relative);
// The module's file name: md5 text, with ".u3d" for a persistent copy.
std::string ScriptFileName(const std::string& moduleName, bool persistent);

struct PackedScript {
  std::string moduleName;
  std::filesystem::path file;
};

// Copies every ".lua" file under sourceFolder into outFolder under its file name, in path order.
// Two files of one module name (a.b.lua and a/b.lua) stop the tool.
std::vector<PackedScript> PackScripts(const std::filesystem::path& sourceFolder,
                                      const std::filesystem::path& outFolder, bool persistent);

// Index entries (band 0, no dependencies) for every persistent script ("*.u3d") directly in folder: the
// CRC-32 and size of the file as it lies on disk.
std::vector<IndexEntry> ScanScripts(const std::filesystem::path& folder);

}  // namespace vantor_pack
