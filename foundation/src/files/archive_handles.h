#pragma once
// Owning handles of libarchive's reader and writer objects, and the one way their failures become
// exceptions. Private to the archive code.

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <string>
#include <string_view>

#include "foundation/files/zip_helper.h"

namespace Vantor::Utils::detail {

// Throws ArchiveError: "<what>: <the library's message>".
[[noreturn]] inline void ThrowArchiveError(archive* a, std::string_view what) {
  const char* message = a ? archive_error_string(a) : nullptr;
  throw ArchiveError(std::string(what) + ": " + (message ? message : "unknown archive error"));
}

// Makes the calling thread's character type UTF-8 while it lives (uselocale: other threads and the
// process locale are untouched). libarchive converts entry names to and from the locale's charset;
// in the "C" locale a non-ASCII name would be lost, and archive names are UTF-8 everywhere we meet
// them. Create the archive objects inside the scope. Without a UTF-8 locale it changes nothing.
class Utf8NameScope {
 public:
  Utf8NameScope() {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
      if (locale_) break;
    }
    if (locale_) previous_ = uselocale(locale_);
  }
  ~Utf8NameScope() {
    if (!locale_) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  Utf8NameScope(const Utf8NameScope&) = delete;
  Utf8NameScope& operator=(const Utf8NameScope&) = delete;

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// Frees (and so closes) a reader: archive_read_new / archive_read_free.
class ArchiveReader {
 public:
  ArchiveReader() : a_(archive_read_new()) {
    if (!a_) throw ArchiveError("cannot create an archive reader");
  }
  ~ArchiveReader() { archive_read_free(a_); }
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  archive* get() const { return a_; }

 private:
  archive* a_;
};

// Frees a writer (archive_write_new or archive_write_disk_new / archive_write_free). A writer not
// closed through Close() is freed without its final blocks, as befits a failed write.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(archive* a) : a_(a) {
    if (!a_) throw ArchiveError("cannot create an archive writer");
  }
  ~ArchiveWriter() { archive_write_free(a_); }
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;
  archive* get() const { return a_; }
  void Close(std::string_view what) {
    if (archive_write_close(a_) != ARCHIVE_OK) ThrowArchiveError(a_, what);
  }

 private:
  archive* a_;
};

// An entry made here (archive_entry_new / archive_entry_free).
class ArchiveEntry {
 public:
  ArchiveEntry() : e_(archive_entry_new()) {
    if (!e_) throw ArchiveError("cannot create an archive entry");
  }
  ~ArchiveEntry() { archive_entry_free(e_); }
  ArchiveEntry(const ArchiveEntry&) = delete;
  ArchiveEntry& operator=(const ArchiveEntry&) = delete;
  archive_entry* get() const { return e_; }

 private:
  archive_entry* e_;
};

}  // namespace Vantor::Utils::detail
