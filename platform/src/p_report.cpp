#include "platform/p_report.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/app_facts.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "platform/native_extension.h"
#include "platform/platform_config.h"
#include "platform/unix_clock.h"
#include "upload_queue.h"

namespace Vantor::Platform {

namespace {

// Lives for the process, like the reporter itself.
std::deque<PReport::EventInfo>& FailedQueue() {
  static std::deque<PReport::EventInfo> queue;
  return queue;
}

std::string BridgeText(std::string_view operation) {
  const NativeValue value = NativeExtension::TryCall(operation);
  return value.GetKind() == NativeValue::Kind::String ? value.AsString() : std::string();
}

bool BridgeHasText(std::string_view operation, std::string* out) {
  const NativeValue value = NativeExtension::TryCall(operation);
  if (value.GetKind() != NativeValue::Kind::String) return false;
  *out = value.AsString();
  return true;
}

std::string NetworkName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "WIFI";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "MONET";
    case engine::NetworkReachability::NotReachable: break;
  }
  return "NONE";
}

std::string NowStamp() { return std::to_string(UnixClock::NowSeconds()); }

// The statistics endpoint's form encoding: '*' kept, a space as '+', anything else outside
// [A-Za-z0-9._-] as %XX.
void AppendEscaped(std::string& out, const std::string& text) {
  for (unsigned char c : text) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '*';
    if (kept) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
}

std::string EncodeForm(const ReportFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    AppendEscaped(out, name);
    out += '=';
    AppendEscaped(out, value);
  }
  return out;
}

void Upload(ReportFields fields, PReport::EventInfo info);

void SendInit() {
  PReport::EventInfo info;
  info.event_id = "INIT";
  Upload(PReport::InitFields(), std::move(info));
}

void SendEvent(const PReport::EventInfo& info) { Upload(PReport::EventFields(info), info); }

// After a success every queued report goes again, in order; those that fail come back to the queue.
void ResendFailed() {
  std::deque<PReport::EventInfo> queued;
  queued.swap(FailedQueue());
  for (const PReport::EventInfo& info : queued) {
    if (info.event_id == "INIT")
      SendInit();
    else
      SendEvent(info);
  }
}

void Upload(ReportFields fields, PReport::EventInfo info) {
  fields.emplace_back("sig", PReport::CreateSign(fields));
  Loader::HttpCall call = detail::UploadCall("POST", PReport::UploadUrl());
  call.body = EncodeForm(fields);
  call.contentType = "application/x-www-form-urlencoded";
  detail::SendUpload(std::move(call), [info = std::move(info)](bool succeeded) {
    if (succeeded)
      ResendFailed();
    else
      FailedQueue().push_back(info);
  });
}

}  // namespace

std::string PReport::appid() { return PlatformConfig::Get().reportAppId; }

std::string PReport::UploadUrl() {
  const PlatformConfig& config = PlatformConfig::Get();
  return "http://" + config.statsHost + ":" + std::to_string(config.statsPort) + kPath;
}

ReportFields PReport::InitFields() {
  const engine::AppFacts& facts = engine::World::Current().Facts();
  const std::string mac = NativeExtension::GetMacByNetworkInterface();
  std::string udid;
  if (!BridgeHasText("GetIDFA", &udid) && !BridgeHasText("GetImei", &udid)) BridgeHasText("GetDeviceId", &udid);
  return {
      {"open_udid", BridgeText("GetDeviceId")},
      {"client_id", client_id},
      {"client_ver", facts.appVersion},
      {"event_id", "INIT"},
      {"device_info", facts.deviceModel},
      {"os", facts.operatingSystem},
      {"network", NetworkName(facts.reachability)},
      {"mac", mac == "NULL" ? std::string() : mac},
      {"udid", udid},
      {"language", BridgeText("GetLanguage")},
      {"locale", BridgeText("GetLocale")},
      {"timestamp", NowStamp()},
      {"appid", appid()},
      {"event_sn", "0"},
  };
}

ReportFields PReport::EventFields(const EventInfo& info) {
  const engine::AppFacts& facts = engine::World::Current().Facts();
  return {
      {"open_udid", BridgeText("GetDeviceId")},
      {"event_id", info.event_id},
      {"client_id", client_id},
      {"client_ver", facts.appVersion},
      {"timestamp", info.timestamp},
      {"appid", appid()},
      {"event_sn", std::to_string(info.event_index)},
      {"ext_info", info.ext_info},
      {"event_info", info.event_info},
  };
}

void PReport::Init() { SendInit(); }

void PReport::TrackEvent(std::string event_id, std::int32_t event_index, std::string event_info, std::string ext_info) {
  EventInfo info{std::move(event_id), event_index, std::move(event_info), std::move(ext_info), NowStamp()};
  SendEvent(info);
}

std::string PReport::CreateSign(const ReportFields& fields) {
  ReportFields sorted = fields;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = PlatformConfig::Get().reportAppKey;
  for (const auto& field : sorted) text += field.second;
  return Cryptograph::CryptographHelper::Md5String(text);
}

std::vector<PReport::EventInfo> PReport::failUpEvents() { return {FailedQueue().begin(), FailedQueue().end()}; }

void PReport::ClearFailedEvents() { FailedQueue().clear(); }

void RegisterPReport() {
  engine::ClassBuilder<PReport>("PReport")
      .Static("Init", &PReport::Init)
      .Static("TrackEvent", [](std::string event_id, std::int32_t event_index, std::optional<std::string> event_info,
                               std::optional<std::string> ext_info) {
        PReport::TrackEvent(std::move(event_id), event_index, event_info.value_or(""), ext_info.value_or(""));
      });
}

}  // namespace Vantor::Platform
