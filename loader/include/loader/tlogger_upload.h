#pragma once
// TLogger's log upload (TLogger.UploadLog for scripts): sends the stored log files to a log server
// as signed multipart form posts through the loader's HTTP requests. It lives in the loader layer
// because it needs the loader; the logger itself (foundation) does not link it.
//
// Files, in this order, each when it exists and each as a request of its own: "old_log.dat" in the
// real persistent folder, sent as "{prefix}_old_log.txt", then TLogger's information file, sent as
// "{prefix}_abinfo.txt". prefix = "android_{device model}_{local time yyyy-MM-dd HH-mm-ss}"; both
// requests share it and the timestamp (Unix seconds of the local time). Fields in order: "appid",
// "timestamp", "sig" (TLogger::CreateSign of appid, appkey, timestamp and the file's byte length) and
// "file" (the bytes, with that file name). Nothing is deleted; onComplete runs for each success, and
// failures only go through the loader's own error handling. The signing key is the caller's; it is
// never stored or logged.
//
// A file that exists but cannot be read throws std::runtime_error naming it.
// Thread: main thread only.

#include <functional>
#include <string>
#include <vector>

namespace Vantor::Loader {

class CRequest;

class TLoggerUpload {
 public:
  TLoggerUpload() = delete;
  // Returns the file names sent, in the order the requests were made.
  static std::vector<std::string> UploadLog(const std::string& appid, const std::string& appkey, const std::string& url,
                                            std::function<void(CRequest*)> onComplete);
  static constexpr const char* kOldLogFile = "old_log.dat";
};

}  // namespace Vantor::Loader
