/*
 * Front end for resumable downloads, either as one stream or in several blocks, with one operation
 * at a time per client. StartOperation gathers the address, headers, credentials and handlers into
 * a spec, marks the client busy and starts a DownloadOperation. The core, guarded by its mutex, is
 * shared between client and operation and holds the busy flag, the current operation, the handlers
 * and the last response headers. Handlers are copied when an operation starts, so they have to be
 * set before that. GetContentLength goes its own way: it blocks the caller and leaves the busy
 * flag alone.
 */
#include "boot/breakpoint_web_client.h"

#include <atomic>

#include "download_file.h"
#include "download_operation.h"
#include "download_threads.h"
#include "engine/core/log.h"

namespace Vantor::Update {

namespace {

// UserState returns a reference, so the case without a token needs an object that outlives the
// call.
const std::any kNoState;

// Headers are sent as "name: value" lines, and a line break inside either part would begin another
// header.
bool IsHeaderText(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

int DownloadingProgressChangedEventArgs::ProgressPercentage() const {
  // An unknown or zero total gives 0, which also avoids a division by zero.
  if (TotalBytesToReceive <= 0) return 0;
  // Multiplying first keeps the integer division useful: 3 of 8 bytes give 300 / 8 = 37, while 3 /
  // 8 would give 0.
  return static_cast<int>(BytesReceived * 100 / TotalBytesToReceive);
}

const std::any& DownloadingProgressChangedEventArgs::UserState() const { return userState ? *userState : kNoState; }
const std::any& DownloadFileCompletion::UserState() const { return userState ? *userState : kNoState; }

BreakpointWebClient::BreakpointWebClient() : core_(std::make_shared<detail::ClientCore>()) {}

// The operation's spec holds a plain pointer to this client as sender, so the operation is
// cancelled before the client goes.
BreakpointWebClient::~BreakpointWebClient() { CancelAsync(); }

void BreakpointWebClient::SetDownloadProgressChanged(ProgressHandler handler) {
  std::lock_guard lock(core_->mutex);
  core_->progress = std::move(handler);
}

void BreakpointWebClient::SetDownloadFileCompleted(CompletedHandler handler) {
  std::lock_guard lock(core_->mutex);
  core_->completed = std::move(handler);
}

void BreakpointWebClient::ClearHandlers() {
  std::lock_guard lock(core_->mutex);
  core_->progress = nullptr;
  core_->completed = nullptr;
}

void BreakpointWebClient::DownloadFileAsync(const std::string& address, const std::string& fileName,
                                            std::any userToken) {
  StartOperation(address, fileName, std::move(userToken), 0);
}

void BreakpointWebClient::DownloadFileMultiAsync(const std::string& address, const std::string& fileName,
                                                 std::any userToken, int maxThreading) {
  // Zero is the value DownloadFileAsync passes to mean no blocks, so it is not accepted as a
  // thread count here.
  if (maxThreading < 1) throw std::invalid_argument("maxThreading");
  StartOperation(address, fileName, std::move(userToken), maxThreading);
}

void BreakpointWebClient::StartOperation(const std::string& address, const std::string& fileName, std::any userToken,
                                         int blocks) {
  if (address.empty()) throw std::invalid_argument("address");
  if (fileName.empty()) throw std::invalid_argument("fileName");
  detail::OperationSpec spec;
  spec.address = address;
  spec.fileName = fileName;
  spec.userToken = std::move(userToken);
  spec.blocks = blocks;
  for (const auto& [name, value] : headers) {
    if (name.empty() || !IsHeaderText(name) || !IsHeaderText(value) || name.find(':') != std::string::npos) {
      engine::Log::Warning("download header refused: " + name);
      // A refused header is only left out; the download goes on with the others.
      continue;
    }
    spec.headerLines.push_back(name + ": " + value);
  }
  if (credentials) spec.userPassword = credentials->userName + ":" + credentials->password;
  spec.settings = GetWebRequest(address);
  spec.sender = this;
  if (std::string failure = detail::CreateParentFolder(fileName); !failure.empty()) engine::Log::Warning(failure);

  std::shared_ptr<detail::DownloadOperation> operation;
  {
    // The busy test and the entry of the new operation share one lock, so of two simultaneous
    // starts only one passes and the other throws.
    std::lock_guard lock(core_->mutex);
    if (core_->busy) throw std::logic_error(kBusyMessage);
    spec.progress = core_->progress;
    spec.completed = core_->completed;
    operation = std::make_shared<detail::DownloadOperation>(std::move(spec), core_);
    core_->busy = true;
    core_->current = operation;
  }
  // Started outside the lock. If the start throws, the client is made idle again before the
  // exception goes on, or later downloads would be refused as busy.
  try {
    operation->Start();
  } catch (...) {
    std::lock_guard lock(core_->mutex);
    core_->busy = false;
    core_->current.reset();
    throw;
  }
}

void BreakpointWebClient::CancelAsync() {
  std::shared_ptr<detail::DownloadOperation> operation;
  {
    std::lock_guard lock(core_->mutex);
    // The operation is taken out under the lock but cancelled after it, because handlers that
    // Cancel may wait for can need the same lock. A second call finds nothing to cancel.
    operation = std::move(core_->current);
    core_->current.reset();
    core_->busy = false;
  }
  if (operation) operation->Cancel();
}

void BreakpointWebClient::Dispose() { CancelAsync(); }

bool BreakpointWebClient::IsBusy() const {
  std::lock_guard lock(core_->mutex);
  return core_->busy;
}

std::vector<std::pair<std::string, std::string>> BreakpointWebClient::ResponseHeaders() const {
  std::lock_guard lock(core_->mutex);
  return core_->responseHeaders;
}

namespace {

class IgnoreBody final : public detail::TransferSink {
 public:
  bool OnData(const char*, std::size_t) override { return true; }
};

}  // namespace

std::int64_t BreakpointWebClient::GetContentLength(const std::string& address, std::string& error) {
  error.clear();
  detail::TransferRequest request;
  request.url = address;
  // Only the response head is wanted; the body is not downloaded to learn its length.
  request.stopAfterHead = true;
  const WebRequestSettings settings = GetWebRequest(address);
  request.responseTimeout = settings.timeout;
  request.readTimeout = settings.readWriteTimeout;
  for (const auto& [name, value] : headers)
    if (!name.empty() && IsHeaderText(name) && IsHeaderText(value)) request.headerLines.push_back(name + ": " + value);
  if (credentials) request.userPassword = credentials->userName + ":" + credentials->password;
  // This request has no operation behind it, so CancelAsync cannot stop it; the timeouts from the
  // settings bound the wait.
  const std::atomic<bool> never{false};
  IgnoreBody sink;
  const detail::TransferResult result = detail::PerformTransfer(request, sink, never);
  {
    std::lock_guard lock(core_->mutex);
    // Stored before the status checks, so the headers of a refused request can be read as well.
    core_->responseHeaders = result.head.headers;
  }
  if (result.status != detail::TransferStatus::Completed) {
    error = detail::TransferError(result, address).message;
    return 0;
  }
  if (result.head.status < 200 || result.head.status >= 300) {
    error = detail::StatusError(result.head.status, address).message;
    return 0;
  }
  return result.head.contentLength;
}

WebRequestSettings BreakpointWebClient::GetWebRequest(const std::string&) const { return {}; }

bool BreakpointWebClient::WaitForAllThreads(std::chrono::milliseconds timeout) {
  // The wait takes no client: it covers the counted download threads of all clients, not just
  // those of one.
  return detail::WaitForDownloadThreads(timeout);
}

}  // namespace Vantor::Update
