#pragma once
// One download of BreakpointWebClient, from its start to its single completion.
//
// State machine (every step on a download thread):
//
//   single stream:  RunSingleStream ──────────────────────────────> Finish (rename .tmp over F)
//   blocks:         RunBlocks: length request ─┬─ no usable length ─> RunSingleStream
//                                              └─ one thread per block: RunBlock
//                   OnBlockEnded (each block)  ─ last one: errors? ─┬─ a range ignored ─> RunSingleStream
//                                                                   ├─ other error ─────> Finish(error)
//                                                                   └─ none ────────────> Join ─> Finish
//
// Exactly one thread sees itself as the last block (the running list is changed and counted under one
// lock), so the join runs once. Finish raises the completion at most once and never after a cancel:
// it checks the flag and commits (renames) under the event lock, which Cancel also takes, so once
// Cancel has returned nothing of this operation is renamed or raised.
//
// Ownership: the client's core holds the running operation; every thread holds it too (shared_ptr),
// so the operation outlives whichever of them ends last.

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "block_thead.h"
#include "boot/breakpoint_web_client.h"
#include "curl_transfer.h"

namespace Vantor::Update::detail {

class DownloadOperation;

struct ClientCore {
  mutable std::mutex mutex;
  bool busy = false;
  std::shared_ptr<DownloadOperation> current;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  BreakpointWebClient::ProgressHandler progress;
  BreakpointWebClient::CompletedHandler completed;
};

struct OperationSpec {
  std::string address;
  std::string fileName;
  std::any userToken;
  int blocks = 0;  // 0: one stream; otherwise the number of blocks asked for
  std::vector<std::string> headerLines;
  std::string userPassword;
  WebRequestSettings settings;
  BreakpointWebClient::ProgressHandler progress;
  BreakpointWebClient::CompletedHandler completed;
  BreakpointWebClient* sender = nullptr;
};

class RawFile;

class DownloadOperation : public std::enable_shared_from_this<DownloadOperation> {
 public:
  DownloadOperation(OperationSpec spec, std::shared_ptr<ClientCore> core);

  // Starts the first thread (single stream, or the length request of a block download).
  void Start();
  // Marks the operation cancelled and waits for an event in flight on another thread.
  void Cancel();

  // ---- used by the blocks ----
  const OperationSpec& spec() const { return spec_; }
  const std::atomic<bool>& cancelled() const { return cancelled_; }
  std::int64_t totalLength() const { return totalLength_.load(); }
  void SetTotalLength(std::int64_t length) { totalLength_ = length; }
  // The If-Range value for block requests; empty when the validator is not the server's.
  const std::string& ifRange() const { return ifRange_; }
  // Adds received to the running total and raises DownloadProgressChanged.
  void RaiseProgress(std::int64_t received, std::int64_t read);
  // Appends a received piece to file and raises progress for it. On a write failure nothing is
  // raised and the File error is returned.
  std::optional<DownloadError> WriteReceived(RawFile& file, const char* data, std::size_t size);
  void OnBlockEnded(BlockThead& block, std::optional<DownloadError> error);

  // The settings of one request of this operation.
  TransferRequest MakeRequest(bool stopAfterHead, long bufferSize) const;

 private:
  void RunSingleStream();
  void RunBlocks();
  void Join();
  // Throws the block files away and downloads the whole file as one stream.
  void FallBackToSingleStream();
  void DeleteBlockFiles(bool logEach);
  // Raises the completion (once, never after a cancel). When error is empty, commit runs first
  // under the event lock; its error, if any, is reported instead.
  template <class Commit>
  void Finish(std::optional<DownloadError> error, Commit commit);
  void Finish(std::optional<DownloadError> error);

  const OperationSpec spec_;
  const std::shared_ptr<ClientCore> core_;
  std::atomic<bool> cancelled_{false};
  std::recursive_mutex eventMutex_;  // events, completion and commits; Cancel takes it too
  bool completed_ = false;           // under eventMutex_

  std::atomic<std::int64_t> totalLength_{-1};  // the announced length; -1 unknown
  std::string ifRange_;
  std::atomic<std::int64_t> received_{0};

  std::mutex listMutex_;                           // the three block lists
  std::vector<BlockThead> asyncChildrenThread_;    // blocks still running
  std::vector<BlockThead> asyncChildrenFinished_;  // blocks that ended
  std::vector<DownloadError> asyncChildrenError_;  // errors of blocks that failed
};

// Text helpers shared by the single stream and the blocks.
DownloadError MakeError(DownloadErrorKind kind, std::string message);
std::string ShortBodyMessage(const std::string& address);
std::string LongBodyMessage(const std::string& address);
// The error of a transfer that did not complete (cancel excluded).
DownloadError TransferError(const TransferResult& result, const std::string& address);
DownloadError StatusError(int status, const std::string& address);

}  // namespace Vantor::Update::detail
