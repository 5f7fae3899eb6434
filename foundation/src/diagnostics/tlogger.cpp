// TLogger's state is the information file path, the engine log subscription and the crash reporter,
// each behind one mutex. The subscription is replaced on every Init (the old one unsubscribes as it is
// dropped), so the hook is registered once however often Init runs.

#include "foundation/diagnostics/tlogger.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "foundation/foundation_exports.h"
#include "plain_function.h"

namespace {

using Vantor::Utils::CUtils;

// The mutex guards the three members after it. It is not recursive, so code holding it must not
// call anything that may log or come back into TLogger.
struct LoggerState {
  std::mutex mutex;
  std::string infopath;
  engine::LogSubscription hook;
  std::shared_ptr<ICrashReportLog> crashLog;
};

LoggerState& State() {
  static LoggerState state;
  return state;
}

// The 5 counts the fixed characters "[", "][" and "] ". Head "H", type "Net" and message "up" give
// "[H][Net] up", 11 characters.
std::string FormatLine(std::string_view head, std::string_view type, std::string_view msg) {
  std::string line;
  line.reserve(head.size() + type.size() + msg.size() + 5);
  line.append("[").append(head).append("][").append(type).append("] ").append(msg);
  return line;
}

std::string LocalTimeText() {
  const std::tm now = CUtils::LocalNow();
  char text[32];
  // strftime returns the length without the terminator. A date with a four-digit year takes 19
  // characters, so the buffer has room to spare.
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &now);
  return std::string(text, length);
}

}  // namespace

// Until this has run, infopath is empty, AddUpLogInfo throws and no engine warnings reach the
// crash reporter.
void TLogger::Init() {
  const std::string folder = CUtils::realPersistentDataPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    // A failure here is only logged. The path is still set below, and AddUpLogInfo throws later if
    // the file can't be opened.
    engine::Log::Error("TLogger.Init: cannot create the folder " + folder + ": " + error.message());
  }
  // Subscribes before taking the lock, because LogCallback locks the same mutex. The engine line
  // is passed on with an empty stack trace.
  engine::LogSubscription hook = engine::Log::Subscribe(
      [](const engine::LogLine& line) { LogCallback(line.text, std::string_view(), line.level); });
  LoggerState& state = State();
  engine::LogSubscription previous;
  {
    std::lock_guard lock(state.mutex);
    state.infopath = CUtils::PathCombine(folder, kInfoFileName);
    previous = std::exchange(state.hook, std::move(hook));
  }
  // previous unsubscribes here, outside the lock.
}

void TLogger::Log(std::string_view type, std::string_view msg) {
  engine::Log::Info(FormatLine(kHeadLog, type, msg));
}

void TLogger::LogSys(std::string_view msg) { Log(kTypeSystem, msg); }

void TLogger::Dbg(std::string_view type, std::string_view msg) {
  engine::Log::Info(FormatLine(kHeadDebug, type, msg));
}

// Logs at warning level, the one level LogCallback forwards, so after Init these lines also go to
// the crash reporter, if one is set.
void TLogger::Err(std::string_view type, std::string_view msg) {
  engine::Log::Warning(FormatLine(kHeadWarning, type, msg));
}

// The first two arguments have no effect; the result is the same plain line the log methods write.
std::string TLogger::BindColor(std::string_view, std::string_view, std::string_view head, std::string_view type,
                               std::string_view msg) {
  return FormatLine(head, type, msg);
}

// Returns a copy made under the lock, since Init may replace the path from another thread.
std::string TLogger::infopath() {
  LoggerState& state = State();
  std::lock_guard lock(state.mutex);
  return state.infopath;
}

// Opens, appends and closes on each call, so no file handle outlives it. Throws if the path is
// unset or if opening or writing fails.
void TLogger::AddUpLogInfo(std::string_view line) {
  LoggerState& state = State();
  // Held across the write so that lines from different threads never interleave.
  std::lock_guard lock(state.mutex);
  if (state.infopath.empty()) {
    throw std::invalid_argument("TLogger.AddUpLogInfo: the information file path is empty (TLogger.Init not called)");
  }
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line).push_back('\n');
  std::FILE* file = std::fopen(state.infopath.c_str(), "ab");
  if (file == nullptr) throw std::runtime_error("TLogger.AddUpLogInfo: cannot open " + state.infopath);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fwrite may only fill the buffer, so a full disk can first show up in fclose; both results
  // count.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("TLogger.AddUpLogInfo: cannot write " + state.infopath);
}

// The parts are joined without separators, key before id, unlike the parameter order: appkey "k",
// appid "a", timestamp 12 and len 3 hash "ka123". Whoever checks the sign must build the same
// string.
std::string TLogger::CreateSign(std::string_view appid, std::string_view appkey, int timestamp, int len) {
  std::string source;
  source.append(appkey).append(appid).append(std::to_string(timestamp)).append(std::to_string(len));
  return Vantor::Cryptograph::CryptographHelper::Md5BytesTo32(Vantor::AsBytes(source));
}

void TLogger::LogCallback(std::string_view condition, std::string_view stackTrace, engine::LogLevel type) {
  if (type != engine::LogLevel::Warning) return;
  std::shared_ptr<ICrashReportLog> crashLog;
  {
    LoggerState& state = State();
    std::lock_guard lock(state.mutex);
    // The shared_ptr copy keeps the reporter alive if SetCrashReportLog swaps it meanwhile, and
    // lets it be called below without the lock, so it may use TLogger itself.
    crashLog = state.crashLog;
  }
  if (!crashLog) return;
  std::string message = "Warning:";
  message.append(condition).append(" \r\n ").append(stackTrace).append(" ,\r\n ").append(LocalTimeText());
  crashLog->Log(ICrashReportLog::Level::Warning, message);
}

void TLogger::SetCrashReportLog(std::shared_ptr<ICrashReportLog> crashLog) {
  LoggerState& state = State();
  // Declared outside the locked block so that the old reporter, if this was its last owner, is
  // destroyed after the mutex is released. Passing null turns forwarding off.
  std::shared_ptr<ICrashReportLog> previous;
  {
    std::lock_guard lock(state.mutex);
    previous = std::exchange(state.crashLog, std::move(crashLog));
  }
}

namespace Vantor {

namespace {

// Empty until SetTLoggerUploadExport fills it. Being a local static, it is built on first use,
// whatever the order of static initialisation.
TLoggerUploadExport& UploadExport() {
  static TLoggerUploadExport send;
  return send;
}

}  // namespace

void SetTLoggerUploadExport(TLoggerUploadExport send) { UploadExport() = std::move(send); }

void RegisterTLogger() {
  using Vantor::detail::Fun;
  engine::ClassBuilder<TLogger>("TLogger")
      .Static("Init", Fun<&TLogger::Init>())
      .Static("AddUpLogInfo", Fun<&TLogger::AddUpLogInfo>())
      .Static("Err", Fun<&TLogger::Err>())
      .Static("Dbg", Fun<&TLogger::Dbg>())
      .Static("LogSys", Fun<&TLogger::LogSys>())
      .Static("Log", Fun<&TLogger::Log>())
      .Static("UploadLog", [](const std::string& appid, const std::string& appkey, const std::string& url,
                              script::LuaFunction onComplete) {
        // Looked up on each call, so the uploader may be installed after registration. Without
        // one, onComplete is not called.
        if (!UploadExport()) {
          engine::Log::Warning("TLogger.UploadLog: no log uploader is installed");
          return;
        }
        UploadExport()(appid, appkey, url, std::move(onComplete));
      });
}

}  // namespace Vantor
