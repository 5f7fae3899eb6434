#pragma once
// One block of a block download: its record and the body that fetches it on its own thread.
//
// A block covers bytes [from, to] of the file and keeps what it has received in its ".tmp" file
// (F + "." + index + ".tmp"), from its first byte on. A run first looks at that file: as long as its
// range, the block is done without a request; longer, it is damaged (CacheFileException); shorter, the
// block asks for the rest with "Range: bytes=(from + length)-(to)" and appends the answer.

#include <cstdint>
#include <string>

namespace Vantor::Update::detail {

class DownloadOperation;

struct BlockThead {
  int index = 0;            // block number from 0
  std::int64_t from = 0;    // first byte
  std::int64_t to = 0;      // last byte (inclusive)
  bool clearCache = false;  // delete the block's old data before starting
  int tryTimes = 0;
  std::string fileName;  // block base name: F + "." + index

  std::string TempPath() const { return fileName + ".tmp"; }
  std::int64_t ExpectedSize() const { return to - from + 1; }
};

struct BlockTheadComparer {
  bool operator()(const BlockThead& a, const BlockThead& b) const { return a.index < b.index; }
};

// Fetches the block and reports its end to the operation (not when the operation was cancelled).
void RunBlock(DownloadOperation& operation, BlockThead block);

}  // namespace Vantor::Update::detail
