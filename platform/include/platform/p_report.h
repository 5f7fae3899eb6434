#pragma once
// PReport: the pre-login statistics. Each report is a signed HTTP form POST to the publisher's
// statistics endpoint ("/api/stat/prelogin" on the configured host); a failed one is queued and sent
// again after the next upload that succeeds.
//
// Reports (fields in this order, each a name and its text):
//   INIT:  open_udid, client_id, client_ver, event_id ("INIT"), device_info, os, network, mac, udid,
//          language, locale, timestamp, appid, event_sn ("0")
//   event: open_udid, event_id, client_id, client_ver, timestamp (the event's own), appid, event_sn
//          (the index), ext_info, event_info
// then "sig": the lower-case hex MD5 of the report app key followed by the field values, the fields
// taken in ascending byte order of their names. The key itself is never sent or logged.
//
// Retry: on any successful upload every queued report is taken out, in order, and sent again: INIT as a
// fresh INIT report (new fields and time stamp), events with their stored values (their first time
// stamp). A report that fails again is queued again. Failures are not logged or reported.
//
// Thread: main thread only (uploads go one at a time and complete on the main thread).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Platform {

using ReportFields = std::vector<std::pair<std::string, std::string>>;

class PReport {
 public:
  PReport() = delete;

  struct EventInfo {
    std::string event_id;
    std::int32_t event_index = 0;
    std::string event_info;
    std::string ext_info;
    std::string timestamp;  // decimal Unix seconds when the event was tracked
  };

  static constexpr const char* client_id = "kor";
  static constexpr const char* kPath = "/api/stat/prelogin";

  // From the platform settings.
  static std::string appid();
  static std::string UploadUrl();

  // Sends the INIT report now.
  static void Init();
  static void TrackEvent(std::string event_id, std::int32_t event_index, std::string event_info = {},
                         std::string ext_info = {});

  // The signature of a field list (see above), under the configured app key.
  static std::string CreateSign(const ReportFields& fields);

  // The reports waiting to be sent again, in order.
  static std::vector<EventInfo> failUpEvents();
  // Drops the retry queue (a host starting over).
  static void ClearFailedEvents();

  // The fields of a report, before "sig" (for checking what goes out).
  static ReportFields InitFields();
  static ReportFields EventFields(const EventInfo& info);
};

}  // namespace Vantor::Platform
