#pragma once
// TLogger: the system's log writer (global namespace, static).
//
// Every line it writes to the engine log reads "[head][type] message" with the heads "Log", "DEBUG"
// and "FBI WARNING" ("sys_cs" is the type of the system's own lines under "Log"); there is no colour
// markup. After Init it also hooks the engine log: every warning of the process is handed to the crash
// reporter's log call. Scripts append lines to the information file "ablog.txt" in the real persistent
// folder.
//
// Threads: Log, LogSys, Dbg, Err, BindColor, CreateSign and AddUpLogInfo run on any thread (the engine
// log takes lines from any thread; appends are serialised). Init and SetCrashReportLog on the main
// thread; the hook runs where the engine raises its log event (the main thread).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "foundation/diagnostics/crash_report_log.h"

class TLogger {
 public:
  TLogger() = delete;

  static constexpr std::string_view kHeadLog = "Log";
  static constexpr std::string_view kHeadDebug = "DEBUG";
  static constexpr std::string_view kHeadWarning = "FBI WARNING";
  static constexpr std::string_view kTypeSystem = "sys_cs";
  static constexpr std::string_view kInfoFileName = "ablog.txt";

  // Creates the real persistent folder when missing, points the information file at
  // "<real persistent folder>/ablog.txt" and hooks the engine log (a second call does not hook twice).
  // A folder that cannot be created is logged as an error; the path is set all the same.
  static void Init();

  // Engine information line "[Log][type] msg".
  static void Log(std::string_view type, std::string_view msg);
  // Log("sys_cs", msg).
  static void LogSys(std::string_view msg);
  // Engine information line "[DEBUG][type] msg".
  static void Dbg(std::string_view type, std::string_view msg);
  // Engine warning "[FBI WARNING][type] msg" (so it also reaches the crash reporter).
  static void Err(std::string_view type, std::string_view msg);
  // "[head][type] msg"; the colours are ignored.
  static std::string BindColor(std::string_view color1, std::string_view color2, std::string_view head,
                               std::string_view type, std::string_view msg);

  // Appends line + "\n" to the information file (created when missing; one write per line).
  // Throws std::invalid_argument before Init (the path is empty) and std::runtime_error when the file
  // cannot be opened or written.
  static void AddUpLogInfo(std::string_view line);
  // The information file's full path; empty before Init.
  static std::string infopath();
  // Always empty: no log file is ever named here.
  static std::string logpath() { return {}; }

  // The signature of an upload: lower-case MD5 text of appkey + appid + timestamp + len (decimal).
  static std::string CreateSign(std::string_view appid, std::string_view appkey, int timestamp, int len);

  // The engine log hook: a warning goes to the crash reporter at its warning level as
  // "Warning:{message} \r\n {stackTrace} ,\r\n {local time yyyy-MM-dd HH:mm:ss}"; other levels are ignored.
  static void LogCallback(std::string_view condition, std::string_view stackTrace, engine::LogLevel type);
  // The crash reporter that receives warnings; null = none. Shared, so a hook never calls a destroyed one.
  static void SetCrashReportLog(std::shared_ptr<ICrashReportLog> crashLog);
};
