// The first-launch unpacker (contract in the header).
//
// State machine, one cycle per unpack:
//   main:   Start -> StartUnpack (texts, slider 0, worker started)
//   worker: step 1 (empty the unpack folder's files, find the archive) -> step 2 (Decode7z)
//           -> step 3 (read the count file, count, sync) -> outcome written -> step 4
//   main:   Update shows steps 1 and 2; at step 4 it joins the worker and reads the outcome:
//           complete -> Done; failed -> one more StartUnpack, or Stop after the last allowed one.
// The outcome is written before step 4 is stored (release) and read after step 4 is seen (acquire),
// so it needs no lock. Everything slow (deleting, decoding, counting, syncing) is on the worker.
#include "boot/app_data_decomper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "format_tips.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_io.h"
#include "foundation/files/lzma_dec.h"
#include "foundation/text/localization.h"

namespace Vantor::Update {

namespace fs = std::filesystem;

namespace detail {

struct DecomperOutcome {
  bool complete = false;
  bool diskFull = false;
  std::string error;  // why it did not complete
  long long target = -1;  // the count file's number, -1 when it was not read
  long long count = -1;   // files found, -1 when not counted
};

struct DecomperJob {
  std::atomic<int> step{AppDataDecomper::kStepIdle};
  std::atomic<std::int64_t> jarTotal{0};
  std::atomic<std::int64_t> jarCurrent{0};
  std::atomic<bool> stop{false};
  DecomperOutcome outcome;  // the worker's, until it stores kStepFinished
};

}  // namespace detail

namespace {

AppDataDecomper::ErrorMsgSource errorMsgSource = nullptr;

constexpr float kMaxDecodingProgress = 0.99f;

bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// The count file's number: decimal digits, blanks around them allowed.
std::optional<long long> ParseCount(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  long long value = -1;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

long long CountFiles(const fs::path& folder) {
  long long count = 0;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_regular_file() && !item.is_symlink()) ++count;
  }
  return count;
}

// Flushes the unpack folder's file system, so that the marker written after it never outlives the
// files it vouches for.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw fs::filesystem_error("cannot open the unpack folder", folder, std::error_code(errno, std::generic_category()));
  const int rc = ::syncfs(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw fs::filesystem_error("cannot sync the unpacked files", folder, std::error_code(error, std::generic_category()));
}

struct WorkPaths {
  fs::path archive;
  fs::path countFile;
  fs::path unpackFolder;
};

void Fail(detail::DecomperOutcome& outcome, std::string error, bool diskFull) {
  outcome.error = std::move(error);
  outcome.diskFull = diskFull;
}

// The worker thread's whole job (B and the slow half of D).
void Work(detail::DecomperJob& job, const WorkPaths& paths) {
  detail::DecomperOutcome& outcome = job.outcome;
  outcome = {};
  try {
    job.step = AppDataDecomper::kStepCopying;
    fs::create_directories(paths.unpackFolder);
    Utils::DeleteFilesUnder(paths.unpackFolder);
    std::error_code ec;
    const auto size = fs::file_size(paths.archive, ec);
    if (ec) {
      Fail(outcome, "the app data archive '" + paths.archive.string() + "' cannot be read: " + ec.message(), false);
      return;
    }
    // Read in place: there is nothing to copy.
    job.jarTotal = static_cast<std::int64_t>(size);
    job.jarCurrent = static_cast<std::int64_t>(size);

    job.step = AppDataDecomper::kStepDecoding;
    const LzmaDec::DecodeResult decoded = LzmaDec::Decode7z(paths.archive.string(), paths.unpackFolder.string(), &job.stop);
    if (!decoded.ok()) {
      Fail(outcome, "Decode7z failed (" + std::to_string(decoded.code) + "): " + decoded.text,
           decoded.code == LzmaDec::kDecodeDiskFull);
      return;
    }

    job.step = AppDataDecomper::kStepChecking;
    const std::optional<Bytes> countText = Utils::ReadFileBytes(paths.countFile);
    if (!countText) {
      Fail(outcome, "the count file '" + paths.countFile.string() + "' is missing", false);
      return;
    }
    const std::optional<long long> target = ParseCount(std::string(countText->begin(), countText->end()));
    if (!target) {
      Fail(outcome, "the count file '" + paths.countFile.string() + "' holds no file count", false);
      return;
    }
    outcome.target = *target;
    outcome.count = CountFiles(paths.unpackFolder);
    if (outcome.count < outcome.target) {
      Fail(outcome, "the archive gave " + std::to_string(outcome.count) + " files of " + std::to_string(outcome.target), false);
      return;
    }
    SyncFolder(paths.unpackFolder);
    outcome.complete = true;
  } catch (const fs::filesystem_error& e) {
    Fail(outcome, e.what(), IsNoRoom(e.code().value()));
  } catch (const std::exception& e) {
    Fail(outcome, e.what(), false);
  }
}

std::string SecondsText(double seconds) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(seconds));
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

void AppDataDecomper::SetErrorMsgSource(ErrorMsgSource source) { errorMsgSource = source; }

AppDataDecomper::AppDataDecomper() : job_(std::make_shared<detail::DecomperJob>()) {}

AppDataDecomper::~AppDataDecomper() {
  job_->stop = true;
  JoinWorker();
}

int AppDataDecomper::step() const { return job_->step.load(); }
std::int64_t AppDataDecomper::jarTotal() const { return job_->jarTotal.load(); }
std::int64_t AppDataDecomper::jarCurrent() const { return job_->jarCurrent.load(); }

void AppDataDecomper::Start() {
  if (progress1) progress1->SetActive(false);
  if (lb) lb->GetSceneObject()->SetActive(true);
  if (errorMsgSource) {
    if (const std::optional<std::string> error = errorMsgSource()) {
      ShowLabel(*error);
      return;
    }
  }
  tips1 = Localization::Get("first_archive_tips");
  tips2 = Localization::Get("first_decompressing_tips");
  tips3 = Localization::Get("first_decompressing_complete");
  if (slider) slider->GetSceneObject()->SetActive(true);
  const engine::AppFacts& facts = GetSceneObject()->GetWorld().Facts();
  dataPath = facts.appDataPath;
  stremingPath = facts.appContentPath;
  persistentDataPath = Utils::CUtils::uncompressStreamingAssetsPath();
  StartUnpack();
}

void AppDataDecomper::StartUnpack() {
  ++unpackCount_;
  job_->step = kStepIdle;
  job_->jarTotal = 0;
  job_->jarCurrent = 0;
  progress_ = 0.0f;
  if (slider) slider->SetValue(0.0f);
  startTime = static_cast<float>(GetSceneObject()->GetWorld().GetTime().UnscaledTime());
  WorkPaths paths{fs::path(Utils::CUtils::PathCombine(stremingPath, pkgName)),
                  fs::path(Utils::CUtils::PathCombine(stremingPath, kCountFileName)), fs::path(persistentDataPath)};
  std::shared_ptr<detail::DecomperJob> job = job_;
  th = std::thread([job, paths] {
    Work(*job, paths);
    job->step.store(kStepFinished, std::memory_order_release);
  });
}

void AppDataDecomper::Update() {
  const int current = job_->step.load(std::memory_order_acquire);
  if (current == kStepCopying || current == kStepDecoding) {
    std::string tips;
    if (current == kStepCopying) {
      const std::int64_t total = job_->jarTotal.load();
      progress_ = total > 0 ? static_cast<float>(static_cast<double>(job_->jarCurrent.load()) / static_cast<double>(total)) * 0.05f
                            : 0.0f;
      tips = tips1;
    } else {
      std::int64_t total = 0, done = 0;
      LzmaDec::GetDecodeProgress(total, done);
      const float decoded = total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
      // A finished decode still has the count ahead of it: 1 is the done step's alone.
      progress_ = std::min(decoded * 0.95f + 0.05f, kMaxDecodingProgress);
      tips = tips2;
    }
    if (slider) slider->SetValue(progress_);
    ShowLabel(tips + std::to_string(static_cast<int>(progress_ * 100.0f)) + "%");
    return;
  }
  if (current == kStepFinished) {
    job_->step = kStepIdle;
    OnWorkerFinished();
  }
}

void AppDataDecomper::OnWorkerFinished() {
  JoinWorker();
  const detail::DecomperOutcome outcome = job_->outcome;
  if (outcome.count >= 0)
    TLogger::LogSys("target num is " + std::to_string(outcome.target) + " and current num is " + std::to_string(outcome.count));
  if (outcome.complete) {
    Done();
    return;
  }
  if (unpackCount_ < kMaxUnpacksPerRun) {
    engine::Log::Warning("AppDataDecomper: the unpack failed, unpacking again: " + outcome.error);
    StartUnpack();
    return;
  }
  Stop(outcome.error, outcome.diskFull);
}

void AppDataDecomper::Stop(const std::string& error, bool diskFull) {
  stopError_ = error;
  diskFull_ = diskFull;
  engine::Log::Error("AppDataDecomper: start-up stopped, the app data could not be unpacked" +
                     std::string(diskFull ? " (the disk is full)" : "") + ": " + error);
  ShowLabel(diskFull ? Localization::Get(kDiskFullKey) : error);
}

void AppDataDecomper::Done() {
  progress_ = 1.0f;
  if (slider) slider->SetValue(1.0f);
  if (onComplete) onComplete();
  const double elapsed = GetSceneObject()->GetWorld().GetTime().UnscaledTime() - startTime;
  ShowLabel(FormatTips(tips3, {SecondsText(elapsed)}));
  SetEnabled(false);
}

void AppDataDecomper::ShowLabel(const std::string& text) {
  if (lb) lb->SetText(text);
}

void AppDataDecomper::OnDestroy() {
  job_->stop = true;
  JoinWorker();
}

void AppDataDecomper::JoinWorker() {
  if (th.joinable()) th.join();
}

void RegisterAppDataDecomper() {
  using S = AppDataDecomper;
  engine::ClassBuilder<S>("Vantor.Update.AppDataDecomper")
      .Base<engine::Component>()
      .Field("lb", &S::lb)
      .Field("slider", &S::slider)
      .Field("progress1", &S::progress1)
      .Field("pkgName", &S::pkgName)
      .Property("dataPath", [](const S& s) { return s.dataPath; })
      .Property("stremingPath", [](const S& s) { return s.stremingPath; })
      .Property("persistentDataPath", [](const S& s) { return s.persistentDataPath; })
      .Property("startTime", [](const S& s) { return s.startTime; })
      .Property("tips1", [](const S& s) { return s.tips1; })
      .Property("tips2", [](const S& s) { return s.tips2; })
      .Property("tips3", [](const S& s) { return s.tips3; })
      .Property("step", &S::step)
      .Property("jarTotal", &S::jarTotal)
      .Property("jarCurrent", &S::jarCurrent)
      .Property("progress", &S::progress)
      .Property("stopError",
                [](const S& s) { return s.stopError() ? engine::Variant(*s.stopError()) : engine::Variant(); });
}

}  // namespace Vantor::Update
