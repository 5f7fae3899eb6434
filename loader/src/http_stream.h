#pragma once
// HttpStream: the hand-over of a Fetch's body from the HTTP worker to the thread waiting in Fetch: the
// final response head, the body's pieces in order, and the end of the exchange.
//
// The worker refuses a piece while a window's worth is waiting (and pauses its transfer); the waiting
// side, once it has taken what waited, is told to resume it. The two sides swap buffers, so a long
// body allocates nothing once both buffers have grown.
//
// Thread: the worker calls SetHead, Push and End; the waiting thread calls Take.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "loader/http_core.h"

namespace Vantor::Loader::detail {

class HttpStream {
 public:
  // What the waiting thread took; kept by it from one Take to the next.
  struct Batch {
    std::optional<HttpHead> head;     // once the final head arrived
    std::string bytes;                // the pieces, back to back
    std::vector<std::size_t> pieces;  // the length of each piece, in order
    bool ended = false;               // every piece has been taken; the outcome is final
    bool resume = false;              // the worker paused for room, which there now is
  };

  explicit HttpStream(std::size_t window) : window_(window) {}

  void SetHead(const HttpHead& head);
  // False when the window is full: nothing was taken and the worker pauses the transfer.
  bool Push(const char* data, std::size_t size);
  // After the outcome is final.
  void End();

  // Waits up to `wait` for a piece or the end, then moves what is there into batch.
  void Take(Batch& batch, std::chrono::milliseconds wait);

 private:
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<HttpHead> head_;
  std::string bytes_;
  std::vector<std::size_t> pieces_;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace Vantor::Loader::detail
