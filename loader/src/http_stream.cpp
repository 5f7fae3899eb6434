#include "http_stream.h"

#include <utility>

namespace Vantor::Loader::detail {

void HttpStream::SetHead(const HttpHead& head) {
  std::lock_guard lock(mutex_);
  head_ = head;
}

bool HttpStream::Push(const char* data, std::size_t size) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    // A first piece is always taken, so a piece larger than the window still gets through.
    if (!pieces_.empty() && bytes_.size() + size > window_) {
      paused_ = true;
      return false;
    }
    // The waiting side sleeps only while nothing waits, so only the first piece has to wake it.
    wake = pieces_.empty();
    bytes_.append(data, size);
    pieces_.push_back(size);
  }
  if (wake) changed_.notify_one();
  return true;
}

void HttpStream::End() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_one();
}

void HttpStream::Take(Batch& batch, std::chrono::milliseconds wait) {
  // The cleared buffers go to the worker, which fills them next.
  batch.bytes.clear();
  batch.pieces.clear();
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, wait, [this] { return ended_ || !pieces_.empty(); });
  if (!batch.head && head_) batch.head = head_;
  std::swap(batch.bytes, bytes_);
  std::swap(batch.pieces, pieces_);
  batch.ended = ended_;
  batch.resume = paused_;
  paused_ = false;
}

}  // namespace Vantor::Loader::detail
