// The script-visible surface of the files, archives, diagnostics and local database, declared once
// with the type registry. The C++ classes stay independent of the binding; script functions and
// script values are wrapped here (callbacks as script::LuaFunction, the database's pass-through
// argument as a script::LuaRef inside std::any, so a table comes back as the same table).
// Archive members that take streams are not exported: scripts have no stream objects.

#include "foundation/file_and_database_exports.h"

#include <any>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/core/type_builder.h"
#include "foundation/diagnostics/debug_components.h"
#include "foundation/files/file_helper.h"
#include "foundation/diagnostics/fps.h"
#include "foundation/diagnostics/profiler_panel.h"
#include "foundation/diagnostics/runtime_performance.h"
#include "foundation/database/sqlite.h"
#include "foundation/files/zip_helper.h"
#include "script/engine_exports.h"
#include "script/lua_function.h"

namespace Vantor {

namespace {

using engine::ClassBuilder;
using Bytes = std::vector<std::uint8_t>;
using Args = std::optional<std::vector<engine::Variant>>;
using OptText = std::optional<std::string>;

// Most entries are lambdas that adapt script arguments to the C++ signatures: byte vectors become
// views, and optional texts that scripts leave out become empty strings.
void RegisterFiles() {
  using Utils::FileHelper;
  ClassBuilder<FileHelper>("Vantor.Utils.FileHelper")
      .Static("SavePersistentFile", [](const Bytes& bytes, std::string_view fileName) {
        // The view only borrows the bytes, which live in the argument for the length of this call.
        FileHelper::SavePersistentFile(ByteView(bytes), fileName);
      })
      .Static("ReadPersistentFile", [](std::string_view fileName) { return FileHelper::ReadPersistentFile(fileName); })
      .Static("ChangePersistentFileName", [](std::string_view oldName, std::string_view newName) {
        return FileHelper::ChangePersistentFileName(oldName, newName);
      })
      .Static("DeletePersistentFile", [](std::string_view fileName) { FileHelper::DeletePersistentFile(fileName); })
      .Static("DeletePersistentDirectoryFiles",
              [](OptText relative) { FileHelper::DeletePersistentDirectoryFiles(relative.value_or(std::string())); })
      .Static("PersistentFileExists", [](std::string_view abpath) { return FileHelper::PersistentFileExists(abpath); })
      .Static("ComputeCrc32", [](std::string_view path) { return FileHelper::ComputeCrc32(path); })
      .Static("ReadText", [](std::string_view path) { return FileHelper::ReadText(path); })
      .Static("UnpackConfigAssetBundleFn",
              [](engine::Bundle* bundle, script::LuaFunction fn) {
                FileHelper::ConfigTextFn call;
                // Without a script function, call stays empty instead of wrapping nothing. The
                // lambda holds its own copy of fn, so the function stays available for as long as
                // call exists.
                if (fn) call = [fn](const std::string& name, const std::string& text) { fn.Call(name, text); };
                FileHelper::UnpackConfigAssetBundleFn(bundle, std::move(call));
              })
      .Static("CheckCreateFilePathDirectory",
              [](std::string_view filePath) { FileHelper::CheckCreateFilePathDirectory(filePath); })
      .Static("FileExists", [](std::string_view filePath) { return FileHelper::FileExists(filePath); });

  using Utils::ZipHelper;
  ClassBuilder<ZipHelper>("Vantor.Utils.ZipHelper")
      .Static("CreateZip",
              [](std::string_view tgzFileName, const std::vector<std::string>& files, OptText rootPath) {
                return ZipHelper::CreateZip(tgzFileName, files, rootPath.value_or(std::string()));
              })
      .Static("CreateGZip",
              [](std::string_view tgzFileName, const std::vector<std::string>& files, OptText rootPath) {
                ZipHelper::CreateGZip(tgzFileName, files, rootPath.value_or(std::string()));
              })
      .Static("UnpackZip",
              [](std::optional<Bytes> bytes, OptText outPath) {
                // Missing bytes make this a silent no-op, unlike an empty array, which still
                // reaches UnpackZip. ExtractGZip below does the same.
                if (bytes) ZipHelper::UnpackZip(ByteView(*bytes), outPath.value_or(std::string()));
              })
      .Static("UnpackZipByPath", [](std::string_view zipPath, OptText outPath) {
        ZipHelper::UnpackZipByPath(zipPath, outPath.value_or(std::string()));
      })
      .Static("ExtractGZip",
              [](std::optional<Bytes> bytes, OptText outPath) {
                if (bytes) ZipHelper::ExtractGZip(ByteView(*bytes), outPath.value_or(std::string()));
              })
      .Static("ExtractGZipByPath", [](std::string_view tarFileName, OptText outPath) {
        ZipHelper::ExtractGZipByPath(tarFileName, outPath.value_or(std::string()));
      })
      .Static("OpenZipFile", [](std::string_view zipPath, std::string_view fileName) {
        return ZipHelper::OpenZipFile(zipPath, fileName);
      });
}

// Fields are bound by member pointer, so scripts read and write the live values that each
// component's Update works with.
void RegisterDiagnostics() {
  ClassBuilder<RuntimePerformance>("RuntimePerformance")
      .Static("Begin", [](std::string_view key) { RuntimePerformance::Begin(key); })
      .Static("End", [](std::string_view key) { RuntimePerformance::End(key); })
      .Static("Save", [] { RuntimePerformance::Save(); })
      .Static("Clear", [] { RuntimePerformance::Clear(); });

  ClassBuilder<ServerConsole>("ServerConsole")
      .Base<engine::Component>()
      .StaticField("consoleDebug", &ServerConsole::consoleDebug)
      .StaticField("onInput", &ServerConsole::onInput);

  using Utils::FPS;
  ClassBuilder<FPS>("Vantor.Utils.FPS")
      .Base<engine::Component>()
      .Field("updateInterval", &FPS::updateInterval)
      .Field("lastInterval", &FPS::lastInterval)
      .Field("frames", &FPS::frames)
      .Field("fps", &FPS::fps);

  using Utils::ProfilerPanel;
  // Of the memory figures only the finished text is registered; the separate megabyte values are
  // not visible to scripts through this list.
  ClassBuilder<ProfilerPanel>("Vantor.Utils.ProfilerPanel")
      .Base<engine::Component>()
      .Field("updateInterval", &ProfilerPanel::updateInterval)
      .Field("timeleft", &ProfilerPanel::timeleft)
      .Field("accum", &ProfilerPanel::accum)
      .Field("frames", &ProfilerPanel::frames)
      .Field("framerate", &ProfilerPanel::framerate)
      .Field("memory", &ProfilerPanel::memory);

  ClassBuilder<InvokeUWA>("InvokeUWA").Base<engine::Component>();
  ClassBuilder<DebugLine>("DebugLine").Base<engine::Component>();
  ClassBuilder<MoskAnim>("MoskAnim").Base<engine::Component>();
  ClassBuilder<MoskBehaviour>("MoskBehaviour").Base<engine::Component>();
  ClassBuilder<MoskComponent>("MoskComponent").Base<engine::Component>();
}

// The script's pass-through value back out of the item (null when none was given).
script::LuaRef ReturnArg(const std::any& arg) {
  // The pointer form of any_cast gives null on an empty any or another type instead of throwing.
  // It matches script::LuaRef exactly, so the async lambdas below must store that very type, or
  // callbacks would receive an empty reference.
  const auto* ref = std::any_cast<script::LuaRef>(&arg);
  return ref ? *ref : script::LuaRef();
}

// Turns a script function into the callback type SQLite takes. A missing function gives an empty
// std::function, not a wrapper around nothing; the two adapters below follow the same rule. The
// lambda owns a copy of fn, so it doesn't depend on this call's arguments.
SQLite::ExecuteSuccess ExecuteCallback(script::LuaFunction fn) {
  if (!fn) return {};
  return [fn](const std::any& arg) { fn.Call(ReturnArg(arg)); };
}

SQLite::QuerySuccess QueryCallback(script::LuaFunction fn) {
  if (!fn) return {};
  // Scripts get the result first and their own pass-through value second.
  return [fn](const std::vector<engine::Variant>& result, const std::any& arg) { fn.Call(result, ReturnArg(arg)); };
}

SQLite::Failure FailureCallback(script::LuaFunction fn) {
  if (!fn) return {};
  // Same argument order as for a query, with the error message in place of the result.
  return [fn](const std::string& message, const std::any& arg) { fn.Call(message, ReturnArg(arg)); };
}

void RegisterDatabase() {
  // Registered without constructor or members: for scripts it is a handle, read and set through
  // SQLite's Locker property below.
  ClassBuilder<SQLiteLock>("SQLiteLock");

  // Scripts pass success, failure, pass-through value, SQL and arguments, in that order. The SQL
  // is taken as an owned string and moved on, as is returnArg, so the request doesn't point into
  // script memory. Arguments left out become an empty list.
  auto asyncExecute = [](SQLite& self, script::LuaFunction suc, script::LuaFunction err, script::LuaRef returnArg,
                         std::string sql, Args args) {
    self.ASyncExecute(ExecuteCallback(std::move(suc)), FailureCallback(std::move(err)), std::any(std::move(returnArg)),
                      std::move(sql), args.value_or(std::vector<engine::Variant>()));
  };
  // The SQL can be a view here, since the statement is done when the call returns.
  auto syncExecute = [](SQLite& self, std::string_view sql, Args args) {
    self.SyncExecute(sql, args.value_or(std::vector<engine::Variant>()));
  };
  // Hands the result straight back as the return value, where the async form passes it to a
  // callback.
  auto syncQuery = [](SQLite& self, std::string_view sql, Args args) {
    return self.SyncQuery(sql, args.value_or(std::vector<engine::Variant>()));
  };
  // Names with a trailing 1 share one lambda with the plain names, so a change to syncExecute,
  // syncQuery or asyncExecute affects both.
  ClassBuilder<SQLite>("SQLite")
      .Constructor<>()
      .Method("InitConnection", [](SQLite& self, std::string_view filename) { self.InitConnection(filename); })
      .Method("ClearConnection", [](SQLite& self) { self.ClearConnection(); })
      .Method("SyncExecute", syncExecute)
      .Method("SyncExecute1", syncExecute)
      .Method("SyncQuery", syncQuery)
      .Method("SyncQuery1", syncQuery)
      .Method("ASyncExecute", asyncExecute)
      .Method("ASyncExecute1", asyncExecute)
      .Method("ASyncQuery",
              [](SQLite& self, script::LuaFunction suc, script::LuaFunction err, script::LuaRef returnArg,
                 std::string sql, Args args) {
                // Differs from asyncExecute only in the success callback, which also carries the
                // result.
                self.ASyncQuery(QueryCallback(std::move(suc)), FailureCallback(std::move(err)),
                                std::any(std::move(returnArg)), std::move(sql),
                                args.value_or(std::vector<engine::Variant>()));
              })
      .StaticProperty(
          "Locker", [] { return SQLite::Locker(); },
          [](std::shared_ptr<SQLiteLock> lock) { SQLite::SetLocker(std::move(lock)); });
}

}  // namespace

// May be called repeatedly and from several threads: the first call registers, and concurrent
// callers wait until it is done. If registration throws, the flag stays unset and the next call
// starts again from the top.
void RegisterFileAndDatabaseExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Engine types go first because the groups after it build on them, with engine::Component as a
    // base and engine::Bundle as an argument.
    script::RegisterEngineTypes();
    RegisterFiles();
    RegisterDiagnostics();
    RegisterDatabase();
  });
}

}  // namespace Vantor
