// A Fetch waits on its transfer's stream and hands what arrives to the sink on its own thread. The
// head goes to the sink with the first piece of the body, or at the end when the exchange completed
// without one; a cancel flag or a sink's refusal cancels the transfer, which then ends on the worker.

#include <algorithm>

#include "http_stream.h"
#include "loader/http_core.h"

namespace Vantor::Loader {

namespace {

constexpr std::chrono::milliseconds kCancelPoll{50};

}  // namespace

HttpOutcome HttpCore::Fetch(HttpCall call, HttpBodySink& sink, const std::atomic<bool>& cancelled) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->stream_ = std::make_unique<detail::HttpStream>(kStreamWindowBytes);
  detail::HttpStream& stream = *transfer->stream_;
  const std::size_t pieceSize = call.pieceSize;
  Launch(transfer, std::move(call));

  enum class Caller { Going, CancelSeen, Stopped } caller = Caller::Going;
  auto end = [&](Caller why) {
    caller = why;
    Cancel(transfer);
  };
  bool headGiven = false;
  detail::HttpStream::Batch batch;
  // The flag is seen before every piece, and the head goes with the first.
  auto give = [&](const char* data, std::size_t size) {
    if (cancelled.load()) return end(Caller::CancelSeen);
    if (!headGiven) {
      headGiven = true;
      if (!sink.OnHead(batch.head.value_or(HttpHead()))) return end(Caller::Stopped);
    }
    if (!sink.OnData(data, size)) end(Caller::Stopped);
  };
  while (true) {
    stream.Take(batch, kCancelPoll);
    const char* data = batch.bytes.data();
    for (const std::size_t received : batch.pieces) {
      const std::size_t step = pieceSize == 0 ? received : pieceSize;
      for (std::size_t at = 0; at < received && caller == Caller::Going; at += step)
        give(data + at, std::min(step, received - at));
      data += received;
    }
    if (batch.ended) break;
    if (caller == Caller::Going && cancelled.load()) end(Caller::CancelSeen);
    if (caller == Caller::Going && batch.resume) Resume(transfer);
  }

  HttpOutcome out = std::move(transfer->outcome_);
  if (caller == Caller::Going && !headGiven && out.end == HttpEnd::Completed && !sink.OnHead(out.head))
    caller = Caller::Stopped;
  if (caller == Caller::CancelSeen) {
    out.end = HttpEnd::Cancelled;
    out.transportError = "cancelled";
  } else if (caller == Caller::Stopped) {
    out.end = HttpEnd::Stopped;
    out.transportError = "stopped by its receiver";
  }
  return out;
}

}  // namespace Vantor::Loader
