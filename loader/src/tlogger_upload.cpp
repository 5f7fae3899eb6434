#include "loader/tlogger_upload.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/foundation_exports.h"
#include "loader/cache_manager.h"
#include "loader/resources_loader.h"
#include "loader/www_form.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {

std::string LocalTimeForFileName(const std::tm& now) {
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &now);
  return std::string(text, length);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("TLogger.UploadLog: cannot read " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("TLogger.UploadLog: cannot read " + path);
  return bytes;
}

void UploadFile(const std::string& path, const std::string& sentName, const std::string& appid, const std::string& appkey,
                int timestamp, const std::string& url, const std::function<void(CRequest*)>& onComplete) {
  const std::string bytes = ReadWhole(path);
  auto form = std::make_shared<WWWForm>();
  form->AddField("appid", appid);
  form->AddField("timestamp", std::to_string(timestamp));
  form->AddField("sig", TLogger::CreateSign(appid, appkey, timestamp, static_cast<int>(bytes.size())));
  form->AddBinaryData("file", Vantor::AsBytes(bytes), sentName);
  CRequest* req = CRequest::Get();
  req->head = MakeFormHead(std::move(form));
  req->SetRelativeUrl(url);
  req->OnComplete = onComplete;
  ResourcesLoader::HttpRequest(req, false);
}

}  // namespace

std::vector<std::string> TLoggerUpload::UploadLog(const std::string& appid, const std::string& appkey,
                                                  const std::string& url, std::function<void(CRequest*)> onComplete) {
  std::vector<std::string> sent;
  const std::tm now = CUtils::LocalNow();
  const int timestamp = CUtils::ConvertDateTimeInt(now);
  const std::string prefix = "android_" + engine::World::Current().Facts().deviceModel + "_" + LocalTimeForFileName(now);
  std::error_code error;
  const std::string oldLog = CUtils::PathCombine(CUtils::realPersistentDataPath(), kOldLogFile);
  if (std::filesystem::is_regular_file(oldLog, error)) {
    sent.push_back(prefix + "_old_log.txt");
    UploadFile(oldLog, sent.back(), appid, appkey, timestamp, url, onComplete);
  }
  const std::string info = TLogger::infopath();
  if (!info.empty() && std::filesystem::is_regular_file(info, error)) {
    sent.push_back(prefix + "_abinfo.txt");
    UploadFile(info, sent.back(), appid, appkey, timestamp, url, onComplete);
  }
  return sent;
}

// Scripts reach the upload as TLogger.UploadLog, which the foundation forwards here.
void InstallTLoggerUpload() {
  SetTLoggerUploadExport([](const std::string& appid, const std::string& appkey, const std::string& url,
                            script::LuaFunction onComplete) {
    CRequest::Callback done;
    if (onComplete) done = [onComplete](CRequest* req) { onComplete.Call(req); };
    TLoggerUpload::UploadLog(appid, appkey, url, std::move(done));
  });
}

}  // namespace Vantor::Loader
