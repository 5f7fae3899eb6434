/*
 * Downloads one byte range of a file into that block's temp file, resuming after the bytes already
 * there. RunBlock takes a lease on the temp file, lets FetchBlock ask for the rest, and hands the
 * result to the operation once the lease is gone. BlockSink sits between the HTTP core and the
 * file: it refuses an answer for another range and stops a body that is too long. Damaged temp
 * files travel as CacheFileException, which RunBlock turns into a deletion and an error.
 */
#include "block_thead.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "download_file.h"
#include "download_operation.h"
#include "download_threads.h"
#include "engine/core/log.h"

namespace Vantor::Update::detail {

namespace {

constexpr std::size_t kBlockChunk = 16384;

// The whole text has to be a number: "12" passes, while "12x" and an empty text fail.
bool ParseNumber(std::string_view text, std::int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Whether a Content-Range value is "bytes first-last/total" (total may be "*").
bool IsRange(std::string_view value, std::int64_t first, std::int64_t last, std::int64_t total) {
  constexpr std::string_view kUnit = "bytes ";
  if (!value.starts_with(kUnit)) return false;
  value.remove_prefix(kUnit.size());
  const std::size_t dash = value.find('-');
  const std::size_t slash = value.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return false;
  std::int64_t a = 0, b = 0, length = 0;
  if (!ParseNumber(value.substr(0, dash), a) || !ParseNumber(value.substr(dash + 1, slash - dash - 1), b)) return false;
  std::string_view totalText = value.substr(slash + 1);
  // A total of "*" passes because the server does not state the length; a stated one has to equal
  // the operation's, or the range belongs to a file of another size.
  if (totalText != "*" && (!ParseNumber(totalText, length) || length != total)) return false;
  return a == first && b == last;
}

// Appends the answer to the block file, checking the answer is the range asked for.
class BlockSink final : public HttpBodySink {
 public:
  BlockSink(DownloadOperation& op, RawFile& file, std::int64_t first, std::int64_t last)
      : op_(op), file_(file), first_(first), last_(last) {}

  bool OnHead(const HttpHead& head) override {
    // A plain 200 carries the file from byte 0, and appending that after held bytes would corrupt
    // the block, so only a 206 for the exact range goes on.
    if (head.status == 206 && IsRange(head.Header("Content-Range"), first_, last_, op_.totalLength())) return true;
    if (head.status >= 200 && head.status < 300) {
      error_ = MakeError(DownloadErrorKind::RangeIgnored,
                         "range bytes=" + std::to_string(first_) + "-" + std::to_string(last_) +
                             " not honoured, status " + std::to_string(head.status) + " uri:" + op_.spec().address);
    } else {
      error_ = StatusError(static_cast<int>(head.status), op_.spec().address);
    }
    return false;
  }

  bool OnData(const char* data, std::size_t size) override {
    const std::int64_t wanted = last_ - first_ + 1;
    // Checked before writing, so a long answer cannot push the temp file past its block: with 60
    // bytes wanted and 50 received, a chunk of 16 is dropped whole.
    if (received_ + static_cast<std::int64_t>(size) > wanted) {
      longBody_ = true;
      return false;
    }
    error_ = op_.WriteReceived(file_, data, size);
    if (error_) return false;
    received_ += static_cast<std::int64_t>(size);
    return true;
  }

  std::optional<DownloadError> error_;
  bool longBody_ = false;
  std::int64_t received_ = 0;

 private:
  DownloadOperation& op_;
  RawFile& file_;
  const std::int64_t first_;
  const std::int64_t last_;
};

// Fetches what the block file lacks. Returns the block's error, or none; nullopt with cancelled set
// means the operation was cancelled.
std::optional<DownloadError> FetchBlock(DownloadOperation& op, const BlockThead& block) {
  const std::string tempPath = block.TempPath();
  if (block.clearCache) RemoveIfExists(tempPath);
  RawFile file;
  if (std::string failure = file.Open(tempPath, RawFile::Mode::Keep); !failure.empty())
    return MakeError(DownloadErrorKind::File, failure);
  const std::int64_t held = file.Length();
  const std::int64_t expected = block.ExpectedSize();
  if (held == expected) {
    op.RaiseProgress(held, held);
    return std::nullopt;
  }
  if (held > expected) throw CacheFileException("cache file is error!:" + block.fileName, tempPath);
  if (held > 0) op.RaiseProgress(held, held);

  HttpCall request = op.MakeRequest(false, kBlockChunk);
  // A block of bytes 100 to 199 with 40 held asks for 140-199, and the 60 bytes that arrive are
  // appended after the held ones.
  request.range = Loader::HttpRange{block.from + held, block.to};
  request.ifRange = op.ifRange();
  BlockSink sink(op, file, block.from + held, block.to);
  const HttpOutcome result = Loader::HttpCore::Fetch(std::move(request), sink, op.cancelled());
  // What arrived is kept even when the block is cancelled or fails: the next run resumes from it.
  const std::string closeFailure = file.Close();
  if (result.end == HttpEnd::Cancelled) return std::nullopt;
  // Thrown rather than returned, so that RunBlock deletes the temp file; the errors returned below
  // leave it in place for a resume.
  if (sink.longBody_) throw CacheFileException(LongBodyMessage(op.spec().address), tempPath);
  if (sink.error_) return sink.error_;
  if (!closeFailure.empty()) return MakeError(DownloadErrorKind::File, closeFailure);
  if (result.end != HttpEnd::Completed) return TransferError(result, op.spec().address);
  // Completed tells only how the transfer ended, so the number of bytes is compared as well.
  if (sink.received_ < expected - held)
    return MakeError(DownloadErrorKind::ShortBody, ShortBodyMessage(op.spec().address));
  return std::nullopt;
}

}  // namespace

void RunBlock(DownloadOperation& op, BlockThead block) {
  std::optional<DownloadError> error;
  {
    // Held through the fetch and the clean-up; the inner scope releases it before OnBlockEnded is
    // called.
    FileLease lease(block.TempPath(), op.cancelled());
    if (!lease.Held()) return;
    try {
      error = FetchBlock(op, block);
    } catch (const CacheFileException& e) {
      error = DownloadError{DownloadErrorKind::CacheFile, e.what(), e.fileName(), 0};
    }
    // A cancelled operation gets no report from its blocks, and the temp file stays as it is.
    if (op.cancelled().load()) return;
    if (error) engine::Log::Warning(error->message);
    if (error && error->kind == DownloadErrorKind::CacheFile) {
      // Deleted while the lease still guards it; the next run starts this block afresh.
      RemoveIfExists(error->fileName);
      engine::Log::Warning("delete error file " + error->fileName);
    }
  }
  op.OnBlockEnded(block, std::move(error));
}

}  // namespace Vantor::Update::detail
