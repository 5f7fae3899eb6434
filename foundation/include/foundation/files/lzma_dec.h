#pragma once
// "lzma_dec": our stand-in for the native 7z decoder library that the first-launch unpacker calls.
// Decode7z unpacks a 7z archive into a folder through the foundation's archive extractor, so it keeps
// the same rules as ZipHelper (zip_helper.h): only plain files and folders, only inside the output
// folder, each file written to a temporary name and renamed into place when all of its data is good.
// Stricter than ZipHelper, because the app data must come out whole or not at all:
//   - an entry the rules refuse (rooted or ".." name, link, device, linked folder) fails the call;
//   - any warning of the reader (a bad CRC is one) fails it;
//   - an entry whose data runs past its declared size fails it.
// Entries written before a failure stay; the caller empties the folder before trying again.
//
// Progress: GetDecodeProgress gives the bytes of file data written and the declared sizes of all
// file entries (read in a headers pass before any data, which decompresses nothing). It is the
// progress of the latest Decode7z started, readable from any thread while it runs; current never
// exceeds total.
//
// Threads: Decode7z runs on the caller's thread (a worker: it blocks until done).

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace LzmaDec {

// ORDER DecodeCode: the numbers Decode7z returns.
enum DecodeCode : int {
  kDecodeOk = 0,
  kDecodeNoArchive = 1,     // the archive file is missing or cannot be opened
  kDecodeBadArchive = 2,    // damaged: unreadable headers, a bad CRC, data past its declared size
  kDecodeRefusedEntry = 3,  // an entry the rules do not let out
  kDecodeWriteFailed = 4,   // a file or folder could not be written
  kDecodeDiskFull = 5,      // a write failed for want of room (ENOSPC, EDQUOT)
  kDecodeStopped = 6,       // the stop flag was raised
};

struct DecodeResult {
  int code = kDecodeOk;
  std::string text;  // empty on success
  bool ok() const { return code == kDecodeOk; }
};

// Unpacks the 7z archive at `from` into the folder `to` (created when missing). `stop`, when given,
// is checked between data blocks and ends the call with kDecodeStopped.
DecodeResult Decode7z(std::string_view from, std::string_view to, const std::atomic<bool>* stop = nullptr);

// The latest decode's progress: total = declared bytes of its files, current = bytes written.
// Both 0 before the first decode.
void GetDecodeProgress(std::int64_t& total, std::int64_t& current);

}  // namespace LzmaDec
