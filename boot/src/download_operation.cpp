#include "download_operation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "download_file.h"
#include "download_threads.h"
#include "engine/core/log.h"
#include "foundation/bytes.h"
#include "foundation/files/file_io.h"

namespace Vantor::Update::detail {

namespace {

constexpr long kStreamChunk = 32768;

// Writes the single stream into F + ".tmp", refusing anything but a whole-body answer.
class StreamSink final : public TransferSink {
 public:
  StreamSink(DownloadOperation& op, RawFile& file) : op_(op), file_(file) {}

  bool OnHead(const HttpHead& head) override {
    if (head.status < 200 || head.status >= 300 || head.status == 206) {
      error_ = StatusError(head.status, op_.spec().address);
      return false;
    }
    total_ = head.contentLength;
    if (op_.totalLength() < 0) op_.SetTotalLength(total_);
    return true;
  }

  bool OnData(const char* data, std::size_t size) override {
    error_ = op_.WriteReceived(file_, data, size);
    if (error_) return false;
    received_ += static_cast<std::int64_t>(size);
    return true;
  }

  std::optional<DownloadError> error_;
  std::int64_t received_ = 0;
  std::int64_t total_ = -1;

 private:
  DownloadOperation& op_;
  RawFile& file_;
};

class HeadSink final : public TransferSink {
 public:
  bool OnData(const char*, std::size_t) override { return true; }
};

// The local date and time down to microseconds: a validator that never matches a stored one.
std::string LocalNowText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06lld", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<long long>(micros));
  return text;
}

std::optional<std::string> ReadText(const std::string& path) {
  try {
    if (auto bytes = Vantor::Utils::ReadFileBytes(path)) return Vantor::ToText(*bytes);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

DownloadError MakeError(DownloadErrorKind kind, std::string message) {
  DownloadError error;
  error.kind = kind;
  error.message = std::move(message);
  return error;
}

std::string ShortBodyMessage(const std::string& address) { return "download fail uri:" + address + " "; }
std::string LongBodyMessage(const std::string& address) { return "file is wrong!uri:" + address + "  "; }

DownloadError TransferError(const TransferResult& result, const std::string& address) {
  if (result.status == TransferStatus::TimedOut)
    return MakeError(DownloadErrorKind::TimedOut, result.error + " uri:" + address);
  if (result.bodyCutShort) return MakeError(DownloadErrorKind::ShortBody, ShortBodyMessage(address));
  return MakeError(DownloadErrorKind::Network, result.error + " uri:" + address);
}

DownloadError StatusError(int status, const std::string& address) {
  DownloadError error =
      MakeError(DownloadErrorKind::HttpStatus, "response error code = " + std::to_string(status) + ",url=" + address);
  error.httpStatus = status;
  return error;
}

DownloadOperation::DownloadOperation(OperationSpec spec, std::shared_ptr<ClientCore> core)
    : spec_(std::move(spec)), core_(std::move(core)) {}

void DownloadOperation::Start() {
  auto self = shared_from_this();
  StartDownloadThread([self] {
    if (self->spec_.blocks > 0) {
      self->RunBlocks();
    } else {
      self->RunSingleStream();
    }
  });
}

void DownloadOperation::Cancel() {
  cancelled_ = true;
  // An event running on another thread finishes before Cancel returns; one on this thread (a
  // handler cancelling its own download) passes, as the mutex is recursive.
  std::lock_guard lock(eventMutex_);
}

TransferRequest DownloadOperation::MakeRequest(bool stopAfterHead, long bufferSize) const {
  TransferRequest request;
  request.url = spec_.address;
  request.stopAfterHead = stopAfterHead;
  request.headerLines = spec_.headerLines;
  request.userPassword = spec_.userPassword;
  request.responseTimeout = spec_.settings.timeout;
  request.readTimeout = spec_.settings.readWriteTimeout;
  request.bufferSize = bufferSize;
  return request;
}

std::optional<DownloadError> DownloadOperation::WriteReceived(RawFile& file, const char* data, std::size_t size) {
  if (std::string failure = file.Write(data, size); !failure.empty())
    return MakeError(DownloadErrorKind::File, failure);
  RaiseProgress(static_cast<std::int64_t>(size), static_cast<std::int64_t>(size));
  return std::nullopt;
}

void DownloadOperation::RaiseProgress(std::int64_t received, std::int64_t read) {
  // Added under the event lock, so the totals that handlers see only grow.
  std::lock_guard lock(eventMutex_);
  const std::int64_t total = received_.fetch_add(received) + received;
  if (cancelled_.load() || completed_ || !spec_.progress) return;
  DownloadingProgressChangedEventArgs e;
  e.BytesReceived = total;
  e.BytesRead = static_cast<std::int32_t>(std::min<std::int64_t>(read, INT32_MAX));
  e.TotalBytesToReceive = totalLength_;
  e.userState = &spec_.userToken;
  spec_.progress(*spec_.sender, e);
}

template <class Commit>
void DownloadOperation::Finish(std::optional<DownloadError> error, Commit commit) {
  std::lock_guard lock(eventMutex_);
  if (cancelled_.load() || completed_) return;
  if (!error) error = commit();
  completed_ = true;
  {
    std::lock_guard coreLock(core_->mutex);
    if (core_->current.get() == this) {
      core_->busy = false;
      core_->current.reset();
    }
  }
  if (!spec_.completed) return;
  DownloadFileCompletion e;
  e.error = std::move(error);
  e.userState = &spec_.userToken;
  e.totalBytes = totalLength_;
  spec_.completed(*spec_.sender, e);
}

void DownloadOperation::Finish(std::optional<DownloadError> error) {
  Finish(std::move(error), [] { return std::optional<DownloadError>(); });
}

void DownloadOperation::RunSingleStream() {
  const std::string& target = spec_.fileName;
  const std::string tempPath = target + ".tmp";
  FileLease lease(tempPath, cancelled_);
  if (!lease.Held()) return;
  RawFile file;
  if (std::string failure = file.Open(tempPath, RawFile::Mode::Truncate); !failure.empty()) {
    Finish(MakeError(DownloadErrorKind::File, failure));
    return;
  }
  received_ = 0;
  StreamSink sink(*this, file);
  TransferResult result = PerformTransfer(MakeRequest(false, kStreamChunk), sink, cancelled_);
  const std::string closeFailure = file.Close();
  if (result.status == TransferStatus::Cancelled || cancelled_.load()) {
    RemoveIfExists(tempPath);
    return;
  }
  std::optional<DownloadError> error = sink.error_;
  if (!error && !closeFailure.empty()) error = MakeError(DownloadErrorKind::File, closeFailure);
  if (!error && result.status != TransferStatus::Completed) error = TransferError(result, spec_.address);
  if (!error && sink.total_ >= 0 && sink.received_ < sink.total_)
    error = MakeError(DownloadErrorKind::ShortBody, ShortBodyMessage(spec_.address));
  if (!error && sink.total_ >= 0 && sink.received_ > sink.total_)
    error = MakeError(DownloadErrorKind::LongBody, LongBodyMessage(spec_.address));
  if (error) RemoveIfExists(tempPath);
  Finish(std::move(error), [&]() -> std::optional<DownloadError> {
    if (std::string failure = RenameOver(tempPath, target); !failure.empty()) {
      RemoveIfExists(tempPath);
      return MakeError(DownloadErrorKind::File, failure);
    }
    return std::nullopt;
  });
}

void DownloadOperation::RunBlocks() {
  HeadSink headSink;
  TransferResult result = PerformTransfer(MakeRequest(true, kStreamChunk), headSink, cancelled_);
  if (cancelled_.load()) return;
  {
    std::lock_guard lock(core_->mutex);
    core_->responseHeaders = result.head.headers;
  }
  if (result.status != TransferStatus::Completed) {
    Finish(TransferError(result, spec_.address));
    return;
  }
  if (result.head.status < 200 || result.head.status >= 300) {
    Finish(StatusError(result.head.status, spec_.address));
    return;
  }
  const std::int64_t length = result.head.contentLength;
  // Blocks need a known, positive length and a server that does not refuse ranges outright.
  if (length <= 0 || result.head.Header("Accept-Ranges") == "none") {
    RunSingleStream();
    return;
  }

  const std::string& target = spec_.fileName;
  std::string validator = result.head.Header("ETag");
  if (validator.empty()) {
    engine::Log::Warning("url " + spec_.address + " Etag is Null");
    validator = result.head.Header("Last-Modified");
    if (validator.empty()) {
      engine::Log::Warning("url " + spec_.address + " Last-Modified is Null");
      validator = LocalNowText();
    } else {
      ifRange_ = validator;
    }
  } else if (!validator.starts_with("W/")) {
    ifRange_ = validator;  // a weak tag may not guard a range
  }
  const std::string etagPath = target + ".etag";
  bool clearCache = true;
  if (!result.head.headers.empty()) {
    std::optional<std::string> stored = ReadText(etagPath);
    clearCache = !stored || *stored != validator;
    try {
      Vantor::Utils::WriteFileAtomically(etagPath, Vantor::AsBytes(validator));
    } catch (const std::exception& e) {
      Finish(MakeError(DownloadErrorKind::File, e.what()));
      return;
    }
  }

  totalLength_ = length;
  received_ = 0;
  const std::int64_t count = std::min<std::int64_t>(spec_.blocks, length);
  const std::int64_t blockSize = length / count;
  std::vector<BlockThead> blocks;
  std::int64_t next = 0;
  for (int i = 0; i < count; ++i) {
    BlockThead block;
    block.index = i;
    block.from = next;
    block.to = i == count - 1 ? length - 1 : block.from + blockSize;
    block.clearCache = clearCache;
    block.fileName = target + "." + std::to_string(i);
    next = block.to + 1;
    blocks.push_back(std::move(block));
  }
  {
    // Every block is listed as running before any starts, so no block can take itself for the last.
    std::lock_guard lock(listMutex_);
    asyncChildrenThread_ = blocks;
    asyncChildrenFinished_.clear();
    asyncChildrenError_.clear();
  }
  auto self = shared_from_this();
  for (const BlockThead& block : blocks) {
    try {
      StartDownloadThread([self, block] { RunBlock(*self, block); });
    } catch (const std::exception& e) {
      BlockThead failed = block;
      OnBlockEnded(failed, MakeError(DownloadErrorKind::File, std::string("cannot start a block: ") + e.what()));
    }
  }
}

void DownloadOperation::OnBlockEnded(BlockThead& block, std::optional<DownloadError> error) {
  bool last = false;
  {
    std::lock_guard lock(listMutex_);
    auto running = std::find_if(asyncChildrenThread_.begin(), asyncChildrenThread_.end(),
                                [&](const BlockThead& b) { return b.index == block.index; });
    if (running == asyncChildrenThread_.end()) return;  // already counted
    asyncChildrenThread_.erase(running);
    asyncChildrenFinished_.push_back(block);
    if (error) asyncChildrenError_.push_back(*error);
    last = asyncChildrenThread_.empty();
  }
  if (!last || cancelled_.load()) return;
  std::vector<DownloadError> errors;
  {
    std::lock_guard lock(listMutex_);
    errors = asyncChildrenError_;
  }
  if (errors.empty()) {
    Join();
    return;
  }
  const bool rangeIgnored = std::any_of(
      errors.begin(), errors.end(), [](const DownloadError& e) { return e.kind == DownloadErrorKind::RangeIgnored; });
  if (rangeIgnored) {
    FallBackToSingleStream();
    return;
  }
  // The files of good blocks stay for the next run.
  Finish(errors.front());
}

void DownloadOperation::DeleteBlockFiles(bool logEach) {
  std::vector<BlockThead> blocks;
  {
    std::lock_guard lock(listMutex_);
    blocks = asyncChildrenFinished_;
  }
  for (const BlockThead& block : blocks) {
    if (RemoveIfExists(block.TempPath()) && logEach) engine::Log::Info("delete file " + block.TempPath());
  }
  RemoveIfExists(spec_.fileName + ".etag");
}

void DownloadOperation::FallBackToSingleStream() {
  engine::Log::Warning("range requests not honoured, downloading as one stream uri:" + spec_.address);
  {
    std::vector<BlockThead> blocks;
    {
      std::lock_guard lock(listMutex_);
      blocks = asyncChildrenFinished_;
    }
    std::vector<std::unique_ptr<FileLease>> leases;
    for (const BlockThead& block : blocks) {
      leases.push_back(std::make_unique<FileLease>(block.TempPath(), cancelled_));
      if (!leases.back()->Held()) return;
    }
    DeleteBlockFiles(false);
  }
  RunSingleStream();
}

void DownloadOperation::Join() {
  std::vector<BlockThead> blocks;
  {
    std::lock_guard lock(listMutex_);
    blocks = asyncChildrenFinished_;
  }
  std::sort(blocks.begin(), blocks.end(), BlockTheadComparer());
  const std::string& target = spec_.fileName;
  const std::string tempPath = target + ".tmp";
  // Leases in index order (then the joined file), the same order everywhere, so joins never deadlock.
  std::vector<std::unique_ptr<FileLease>> leases;
  for (const BlockThead& block : blocks) {
    leases.push_back(std::make_unique<FileLease>(block.TempPath(), cancelled_));
    if (!leases.back()->Held()) return;
  }
  FileLease joinLease(tempPath, cancelled_);
  if (!joinLease.Held()) return;

  // Joined beside the target and renamed over it, so the target is never half written. Block 0
  // becomes the start of the joined file (moved, not copied); should the join fail it is cut back
  // and moved back, and the other block files go only after the final rename.
  const std::string& firstBlock = blocks.front().TempPath();
  RawFile joined;
  std::string failure = RenameOver(firstBlock, tempPath);
  const bool moved = failure.empty();
  if (moved) failure = joined.Open(tempPath, RawFile::Mode::Keep);
  for (std::size_t i = 1; failure.empty() && i < blocks.size(); ++i)
    failure = joined.AppendFile(blocks[i].TempPath(), cancelled_);
  if (failure.empty() && joined.Length() != totalLength_.load())
    failure = "joined file " + tempPath + " has " + std::to_string(joined.Length()) + " bytes, not " +
              std::to_string(totalLength_.load());
  if (failure.empty()) failure = joined.Close();
  if (!failure.empty() || cancelled_.load()) {
    joined.Close();
    if (moved &&
        !(TruncateFile(tempPath, blocks.front().ExpectedSize()).empty() && RenameOver(tempPath, firstBlock).empty()))
      RemoveIfExists(tempPath);
    if (!cancelled_.load()) Finish(MakeError(DownloadErrorKind::File, failure));
    return;
  }
  Finish(std::nullopt, [&]() -> std::optional<DownloadError> {
    if (std::string renameFailure = RenameOver(tempPath, target); !renameFailure.empty()) {
      RemoveIfExists(tempPath);
      return MakeError(DownloadErrorKind::File, renameFailure);
    }
    engine::Log::Info("delete file " + firstBlock);
    DeleteBlockFiles(true);
    return std::nullopt;
  });
}

}  // namespace Vantor::Update::detail
