// ZipHelper: the script-facing rules (which files go in, how names are formed, where things are
// unpacked, what is reported); the archive work itself is in archive_packer and archive_extractor.

#include "foundation/files/zip_helper.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "files/archive_extractor.h"
#include "files/archive_packer.h"
#include "engine/core/log.h"
#include "foundation/files/cutils.h"

namespace Vantor::Utils {

namespace fs = std::filesystem;
using detail::ArchiveKind;

namespace {

// Root of an archive: the real app-content folder when none is given; '\' becomes '/', and one
// trailing '/' is removed.
std::string NormaliseRoot(std::string_view rootPath) {
  // An empty root stands for the app-content folder, so callers can leave the root out.
  std::string root = rootPath.empty() ? CUtils::realStreamingAssetsPath() : std::string(rootPath);
  for (char& c : root)
    if (c == '\\') c = '/';
  // The root "C:\data\" ends up as "C:/data". A lone "/" becomes empty, which leaves CreateZip
  // with offset 0 and CreateGZip with no prefix to cut.
  if (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

// An empty path picks the persistent data folder; the unpacking methods all resolve their target
// here.
fs::path OutputFolder(std::string_view outPath) {
  return fs::path(outPath.empty() ? CUtils::realPersistentDataPath() : std::string(outPath));
}

// With the error_code overload a failed query gives false instead of throwing, so a folder, a
// missing path and an unreadable one all count as no file.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The name under the tar root: the root cut off when the path starts with it, then the separator.
std::string TarRelativeName(std::string path, const std::string& root) {
  // The path is a copy, so its slashes can be changed to match the normalised root while the
  // caller's text stays as it was.
  for (char& c : path)
    if (c == '\\') c = '/';
  // With root "/data/res", the path "/data/res/ui/a.lua" leaves "/ui/a.lua", and the next step
  // makes it "ui/a.lua". A path that does not start with the root keeps all its folders and loses
  // only a leading slash.
  if (path.compare(0, root.size(), root) == 0) path.erase(0, root.size());
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  return path;
}

// Extracts an archive file; a missing file is only warned about.
void ExtractArchiveFile(ArchiveKind kind, std::string_view archivePath, std::string_view outPath) {
  const std::string path(archivePath);
  // Checked before the source is built, so a missing archive ends in a warning and no exception.
  if (!IsFile(path)) {
    engine::Log::Warning(path + " file is not exists!");
    return;
  }
  detail::FileArchiveSource source(path);
  detail::ExtractArchive(kind, source, OutputFolder(outPath));
}

}  // namespace

// True means at least one file was added, even if others were missing and skipped with a warning.
// An empty list returns before a packer exists.
bool ZipHelper::CreateZip(std::string_view zipFileName, const std::vector<std::string>& files,
                          std::string_view rootPath) {
  if (files.empty()) return false;
  const std::string root = NormaliseRoot(rootPath);
  // Only the length of the root is used below, so the files must lie under it. The root
  // "/data/res" has 9 characters, and "/data/res/ui/a.lua" is cut to "/ui/a.lua" before
  // CleanZipEntryName sees it.
  const std::size_t folderOffset = root.size();

  detail::ArchivePacker packer(ArchiveKind::Zip, fs::path(std::string(zipFileName)));
  int added = 0;
  for (const std::string& path : files) {
    if (!IsFile(path)) {
      engine::Log::Warning("zip file " + path + " not exists ");
      continue;
    }
    const std::string name = detail::CleanZipEntryName(path.size() > folderOffset ? path.substr(folderOffset) : "");
    // A path no longer than the root gives an empty name. The exception leaves before Finish is
    // called.
    if (name.empty()) throw ArchiveError("cannot add '" + path + "': nothing is left of it under the root '" + root + "'");
    packer.AddFile(path, name);
    ++added;
  }
  // Finish also runs when every file was skipped; the result is then false.
  packer.Finish();
  return added > 0;
}

// Unlike CreateZip, this does not test whether the files exist: each path goes straight to the
// packer.
void ZipHelper::CreateGZip(std::string_view tgzFileName, const std::vector<std::string>& files,
                           std::string_view rootPath) {
  const std::string root = NormaliseRoot(rootPath);
  detail::ArchivePacker packer(ArchiveKind::TarGz, fs::path(std::string(tgzFileName)));
  for (const std::string& path : files) {
    const std::string rel = TarRelativeName(path, root);
    // Every folder level of the file, top first, each as an entry of its own.
    for (std::size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
      // "ui/icons/a.png" gives "ui" and then "ui/icons"; the part after the last slash is the file
      // itself. Files that share a folder pass it to the packer once each.
      const std::string folder = rel.substr(0, slash);
      // The first argument is the folder on disk, with the root put back in front; the second is
      // its name in the archive.
      packer.AddFolder(fs::path(root.empty() ? folder : root + "/" + folder), folder);
    }
    // The unchanged path locates the file on disk, while rel serves only as the entry name.
    packer.AddFile(path, rel);
  }
  packer.Finish();
}

void ZipHelper::UnpackZip(std::istream& stream, std::string_view outFolder) {
  detail::StreamArchiveSource source(stream);
  detail::ExtractArchive(ArchiveKind::Zip, source, OutputFolder(outFolder));
}

void ZipHelper::UnpackZip(ByteView bytes, std::string_view outPath) {
  detail::MemoryArchiveSource source(bytes);
  detail::ExtractArchive(ArchiveKind::Zip, source, OutputFolder(outPath));
}

void ZipHelper::UnpackZipByPath(std::string_view zipPath, std::string_view outPath) {
  ExtractArchiveFile(ArchiveKind::Zip, zipPath, outPath);
}

void ZipHelper::ExtractGZip(std::istream& stream, std::string_view outPath) {
  detail::StreamArchiveSource source(stream);
  detail::ExtractArchive(ArchiveKind::TarGz, source, OutputFolder(outPath));
}

void ZipHelper::ExtractGZip(ByteView bytes, std::string_view outPath) {
  detail::MemoryArchiveSource source(bytes);
  detail::ExtractArchive(ArchiveKind::TarGz, source, OutputFolder(outPath));
}

void ZipHelper::ExtractGZipByPath(std::string_view tarFileName, std::string_view outPath) {
  ExtractArchiveFile(ArchiveKind::TarGz, tarFileName, outPath);
}

std::optional<Bytes> ZipHelper::OpenZipFile(std::string_view, std::string_view) { return std::nullopt; }

// Archive members that take streams are not exported: scripts have no stream objects.
void RegisterZipHelper() {
  using Bytes = std::vector<std::uint8_t>;
  using OptText = std::optional<std::string>;
  // A nil root or output path is turned into the empty text, which NormaliseRoot and OutputFolder
  // read as the request for their default folder.
  engine::ClassBuilder<ZipHelper>("Vantor.Utils.ZipHelper")
      .Static("CreateZip",
              [](std::string_view tgzFileName, const std::vector<std::string>& files, OptText rootPath) {
                return ZipHelper::CreateZip(tgzFileName, files, rootPath.value_or(std::string()));
              })
      .Static("CreateGZip",
              [](std::string_view tgzFileName, const std::vector<std::string>& files, OptText rootPath) {
                ZipHelper::CreateGZip(tgzFileName, files, rootPath.value_or(std::string()));
              })
      .Static("UnpackZip",
              [](std::optional<Bytes> bytes, OptText outPath) {
                // Nil bytes do nothing at all, whereas an empty byte array still reaches the
                // extractor.
                if (bytes) ZipHelper::UnpackZip(ByteView(*bytes), outPath.value_or(std::string()));
              })
      .Static("UnpackZipByPath", [](std::string_view zipPath, OptText outPath) {
        ZipHelper::UnpackZipByPath(zipPath, outPath.value_or(std::string()));
      })
      .Static("ExtractGZip",
              [](std::optional<Bytes> bytes, OptText outPath) {
                if (bytes) ZipHelper::ExtractGZip(ByteView(*bytes), outPath.value_or(std::string()));
              })
      .Static("ExtractGZipByPath", [](std::string_view tarFileName, OptText outPath) {
        ZipHelper::ExtractGZipByPath(tarFileName, outPath.value_or(std::string()));
      })
      .Static("OpenZipFile", [](std::string_view zipPath, std::string_view fileName) {
        return ZipHelper::OpenZipFile(zipPath, fileName);
      });
}

}  // namespace Vantor::Utils
