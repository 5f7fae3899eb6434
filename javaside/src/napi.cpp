#include "javaside/napi.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "javaside/obb_downloader_plugin.h"

namespace javaside {

namespace {

using T = JavaType;
using P = JavaParam;

std::int32_t FreeMegabytes(const std::filesystem::path& path) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0)
    throw JavaException("java.lang.IllegalArgumentException",
                        "cannot read the file system of " + path.string() + ": " + std::strerror(errno));
  const unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  const unsigned long long mb = bytes / (1024ull * 1024ull);
  return static_cast<std::int32_t>(std::min<unsigned long long>(mb, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Napi::Napi(JavaRuntime& runtime) : JavaClass(kName), runtime_(runtime) {
  DefineStatic("playMovie", T::Null, {P::Of(T::String), P::Of(T::Boolean), P::ProxyOf(std::string(kEventListener))},
               [this](const JavaArgs& a) {
                 moviePlaying_.store(true);
                 runtime_.PostToJavaThread([this, listener = a[2].AsProxy()] {
                   moviePlaying_.store(false);
                   if (listener) runtime_.CallProxy(listener, "callback", {JavaValue::String(std::string())});
                 });
                 return JavaValue();
               });
  DefineStatic("copyTextToClipboard", T::Null, {P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    clipboard_ = a[0].AsString().value_or("");
    return JavaValue();
  });
  DefineStatic("jumpToApp", T::Null, {P::Of(T::String), P::Of(T::String)}, [](const JavaArgs&) { return JavaValue(); });
  DefineStatic("restartApplication", T::Null, {}, [this](const JavaArgs&) {
    restartRequested_.store(true);
    return JavaValue();
  });
  DefineStatic("getSimOperatorName", T::String, {},
               [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().simOperatorName); });
  DefineStatic("getDiskFreeSizeMB", T::Int, {},
               [this](const JavaArgs&) {
                 const JavaRuntimeSettings& settings = runtime_.Settings();
                 return JavaValue::Int(settings.freeDiskMb ? *settings.freeDiskMb : FreeMegabytes(settings.storagePath));
               });
  DefineStatic("getSerial", T::String, {}, [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().serial); });
  DefineStatic("getImei", T::String, {}, [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().imei); });
  DefineStatic("getMacAddress", T::String, {},
               [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().macAddress); });
  DefineStatic("isExistObb", T::Boolean, {},
               [this](const JavaArgs&) { return JavaValue::Boolean(ObbDownloaderPlugin::ExistsObb(runtime_.Settings())); });
  DefineStatic("getLanguage", T::String, {}, [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().language); });
  DefineStatic("getCountry", T::String, {}, [this](const JavaArgs&) { return JavaValue::String(runtime_.Facts().country); });
  DefineStatic("isMoviePlaying", T::Boolean, {}, [this](const JavaArgs&) { return JavaValue::Boolean(moviePlaying_.load()); });
  DefineStatic("checkPermission", T::Null, {P::Of(T::String), P::Of(T::String)}, [](const JavaArgs&) { return JavaValue(); });
}

std::string Napi::ClipboardText() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

}  // namespace javaside
