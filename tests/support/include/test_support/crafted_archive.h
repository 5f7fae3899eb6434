#pragma once
// Archives holding exactly the entries a test lists, written with libarchive (which stores names
// verbatim): hostile names, links and devices that no packer of ours would make. Tests using it link
// libarchive (the foundation does).

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor_test {

enum class ArchiveFormat { Zip, TarGz, SevenZip };

struct CraftedEntry {
  enum Type { File, Folder, Symlink, Hardlink, Device } type;
  std::string name;
  std::string data;  // file contents, or the link target
};

// The archive's bytes (at most 4 MiB).
inline std::string CraftArchive(ArchiveFormat format, const std::vector<CraftedEntry>& entries) {
  archive* a = archive_write_new();
  switch (format) {
    case ArchiveFormat::Zip:
      archive_write_set_format_zip(a);
      break;
    case ArchiveFormat::TarGz:
      archive_write_set_format_pax_restricted(a);
      archive_write_add_filter_gzip(a);
      break;
    case ArchiveFormat::SevenZip:
      archive_write_set_format_7zip(a);
      break;
  }
  std::string buffer(4 << 20, '\0');
  size_t used = 0;
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (const CraftedEntry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_copy_pathname(entry, e.name.c_str());
    archive_entry_set_perm(entry, 0644);
    switch (e.type) {
      case CraftedEntry::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
        break;
      case CraftedEntry::Folder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case CraftedEntry::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_copy_symlink(entry, e.data.c_str());
        break;
      case CraftedEntry::Hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_copy_hardlink(entry, e.data.c_str());
        break;
      case CraftedEntry::Device:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, 0x0103);
        break;
    }
    EXPECT_GE(archive_write_header(a, entry), ARCHIVE_WARN) << archive_error_string(a);
    if (e.type == CraftedEntry::File) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  EXPECT_EQ(archive_write_close(a), ARCHIVE_OK) << archive_error_string(a);
  archive_write_free(a);
  buffer.resize(used);
  return buffer;
}

}  // namespace vantor_test
