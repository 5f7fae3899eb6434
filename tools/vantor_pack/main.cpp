// vantor-pack: builds content bundles and the bundle index (docs/content.md).
//
//   vantor-pack bundle SOURCE_FOLDER --out OUT_FOLDER [--hash-names]
//   vantor-pack index BUNDLE_FOLDER [--config index.json] [--out FILE] [--app-num-version N]
//                     [--first-load] [--hash-names] [--scripts SCRIPT_FOLDER]
//       --scripts also lists the persistent scripts ("<md5>.u3d") of SCRIPT_FOLDER
//   vantor-pack scripts SCRIPT_FOLDER --out OUT_FOLDER [--persistent]
//       every .lua file under the hashed name of its module (script_packer.h)
//   vantor-pack all PROJECT_FOLDER --out OUT_FOLDER [--hash-names]
//       every sub-folder holding a bundle.json becomes a bundle; PROJECT_FOLDER/index.json, when
//       present, configures the index written beside them.
//   vantor-pack archive FOLDER --out FILE.7z [--level N]
//       the app data archive of FOLDER's files and its count file "seven_zip_info.txt" beside it.
// Exit status: 0 on success, 1 on a content error (printed), 2 on a usage error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bundle_packer.h"
#include "index_packer.h"
#include "seven_zip_packer.h"
#include "script_packer.h"

namespace fs = std::filesystem;
using namespace vantor_pack;

namespace {

constexpr const char* kUsage =
    "usage: vantor-pack bundle SOURCE_FOLDER --out OUT_FOLDER [--hash-names]\n"
    "       vantor-pack index BUNDLE_FOLDER [--config FILE] [--out FILE] [--app-num-version N]\n"
    "                         [--first-load] [--hash-names] [--scripts SCRIPT_FOLDER]\n"
    "       vantor-pack scripts SCRIPT_FOLDER --out OUT_FOLDER [--persistent]\n"
    "       vantor-pack all PROJECT_FOLDER --out OUT_FOLDER [--hash-names]\n"
    "       vantor-pack archive FOLDER --out FILE.7z [--level N]\n";

struct Args {
  std::string command;
  std::string input;
  std::optional<std::string> out, config, appNumVersion, level, scripts;
  bool hashNames = false, firstLoad = false, persistent = false;
};

std::optional<Args> Parse(int argc, char** argv) {
  if (argc < 3) return std::nullopt;
  Args args;
  args.command = argv[1];
  args.input = argv[2];
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--out") args.out = value();
    else if (a == "--config") args.config = value();
    else if (a == "--app-num-version") args.appNumVersion = value();
    else if (a == "--level") args.level = value();
    else if (a == "--hash-names") args.hashNames = true;
    else if (a == "--first-load") args.firstLoad = true;
    else if (a == "--persistent") args.persistent = true;
    else if (a == "--scripts") args.scripts = value();
    else return std::nullopt;
    if ((a == "--out" && !args.out) || (a == "--config" && !args.config) ||
        (a == "--app-num-version" && !args.appNumVersion) || (a == "--level" && !args.level) ||
        (a == "--scripts" && !args.scripts)) {
      return std::nullopt;
    }
  }
  return args;
}

void WriteIndex(const fs::path& folder, IndexOptions options, const fs::path& out,
                const std::optional<std::string>& scriptFolder = std::nullopt) {
  auto entries = ScanBundles(folder, options);
  const std::size_t bundles = entries.size();
  if (scriptFolder) {
    std::vector<IndexEntry> scripts = ScanScripts(*scriptFolder);
    entries.insert(entries.end(), scripts.begin(), scripts.end());
  }
  WriteIndexBundle(entries, options, out);
  std::cout << "index " << out.string() << ": " << bundles << " bundles";
  if (scriptFolder) std::cout << ", " << entries.size() - bundles << " scripts";
  std::cout << "\n";
}

int Run(const Args& args) {
  PackOptions pack{args.hashNames};
  if (args.command == "archive") {
    if (!args.out) return 2;
    const PackedArchive packed = PackSevenZip(args.input, *args.out, args.level ? std::stoi(*args.level) : 5);
    std::cout << "archive " << packed.archive.string() << ": " << packed.fileCount << " files, count file "
              << packed.countFile.string() << "\n";
    return 0;
  }
  if (args.command == "bundle") {
    if (!args.out) return 2;
    PackedBundle b = PackBundle(args.input, *args.out, pack);
    std::cout << "bundle " << b.file.string() << ": " << b.assetCount << " assets\n";
    return 0;
  }
  IndexOptions options;
  if (args.command == "index") {
    if (args.config) options = ReadIndexOptions(*args.config);
    if (args.appNumVersion) options.appNumVersion = std::stoi(*args.appNumVersion);
    if (args.firstLoad) options.hasFirstLoad = true;
    options.hashNames = args.hashNames;
    fs::path out = args.out ? fs::path(*args.out) : fs::path(args.input) / IndexFileName(options);
    WriteIndex(args.input, options, out, args.scripts);
    return 0;
  }
  if (args.command == "scripts") {
    if (!args.out) return 2;
    const auto packed = PackScripts(args.input, *args.out, args.persistent);
    std::cout << "scripts " << *args.out << ": " << packed.size() << " modules\n";
    return 0;
  }
  if (args.command == "all") {
    if (!args.out) return 2;
    std::vector<fs::path> folders;
    for (const auto& item : fs::directory_iterator(args.input)) {
      if (item.is_directory() && fs::exists(item.path() / "bundle.json")) folders.push_back(item.path());
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
      PackedBundle b = PackBundle(folder, *args.out, pack);
      std::cout << "bundle " << b.file.string() << ": " << b.assetCount << " assets\n";
    }
    fs::path config = fs::path(args.input) / "index.json";
    if (fs::exists(config)) options = ReadIndexOptions(config);
    options.hashNames = args.hashNames;
    WriteIndex(*args.out, options, fs::path(*args.out) / IndexFileName(options));
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = Parse(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    int code = Run(*args);
    if (code == 2) std::cerr << kUsage;
    return code;
  } catch (const std::exception& e) {
    std::cerr << "vantor-pack: " << e.what() << "\n";
    return 1;
  }
}
