// The 7z decoder stand-in: a headers pass for the progress total, then the foundation's extractor
// with its strict options; exceptions become the library's result codes.
#include "foundation/files/lzma_dec.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/archive_extractor.h"
#include "files/archive_handles.h"

namespace LzmaDec {

namespace fs = std::filesystem;
using namespace Vantor::Utils;
using namespace Vantor::Utils::detail;

namespace {

// Process-wide, as the native library's is. total is published after current is reset, and read
// first, so a reader never pairs a new total with the previous decode's count.
std::atomic<std::int64_t> progressTotal{0};
std::atomic<std::int64_t> progressCurrent{0};

// The declared bytes of every file entry; throws ArchiveError on a damaged header.
std::int64_t DeclaredFileBytes(const fs::path& path) {
  Utf8NameScope utf8Names;
  ArchiveReader reader;
  archive* in = reader.get();
  archive_read_support_format_7zip(in);
  if (archive_read_open_filename(in, path.c_str(), 64 * 1024) != ARCHIVE_OK)
    ThrowArchiveError(in, "cannot open the archive");
  std::int64_t total = 0;
  for (;;) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(in, &entry);
    if (r == ARCHIVE_EOF) return total;
    if (r != ARCHIVE_OK) ThrowArchiveError(in, "cannot read the archive");
    if (archive_entry_filetype(entry) == AE_IFREG && archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0)
      total += archive_entry_size(entry);
  }
}

bool IsNoRoom(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

DecodeResult Failure(int code, const std::string& text) { return DecodeResult{code, text}; }

}  // namespace

DecodeResult Decode7z(std::string_view from, std::string_view to, const std::atomic<bool>* stop) {
  const fs::path archivePath{std::string(from)};
  progressCurrent.store(0);
  progressTotal.store(0);
  std::error_code ec;
  if (!fs::is_regular_file(archivePath, ec)) return Failure(kDecodeNoArchive, "no archive at '" + archivePath.string() + "'");
  try {
    progressTotal.store(DeclaredFileBytes(archivePath));
    ExtractOptions options;
    options.refusalsAreErrors = true;
    options.headerWarningsAreErrors = true;
    options.bytesWritten = &progressCurrent;
    options.stop = stop;
    FileArchiveSource source(archivePath);
    ExtractArchive(ArchiveKind::SevenZip, source, fs::path(std::string(to)), options);
    return DecodeResult{};
  } catch (const ArchiveStopped& e) {
    return Failure(kDecodeStopped, e.what());
  } catch (const ArchiveRefusal& e) {
    return Failure(kDecodeRefusedEntry, e.what());
  } catch (const ArchiveWriteError& e) {
    return Failure(IsNoRoom(e.systemError()) ? kDecodeDiskFull : kDecodeWriteFailed, e.what());
  } catch (const ArchiveError& e) {
    return Failure(kDecodeBadArchive, e.what());
  } catch (const fs::filesystem_error& e) {
    return Failure(IsNoRoom(e.code().value()) ? kDecodeDiskFull : kDecodeWriteFailed, e.what());
  } catch (const std::exception& e) {
    return Failure(kDecodeWriteFailed, e.what());
  }
}

void GetDecodeProgress(std::int64_t& total, std::int64_t& current) {
  total = progressTotal.load();
  const std::int64_t written = progressCurrent.load();
  current = written < total ? written : total;
}

}  // namespace LzmaDec
