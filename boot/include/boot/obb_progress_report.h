#pragma once
// The expansion-file download's progress report: a signed form post to the statistics service.
//
// Fields, in this order: "udid", "progress", "sessionid", "point", "ext_info", "timestamp", "appid",
// "sig". The signature is the lower-case hexadecimal MD5 of the UTF-8 bytes of the signing key
// followed by the values of appid, ext_info, point, progress, sessionid, timestamp and udid (the
// field names in alphabetical order), without separators.
//
// Threads: plain values and pure functions; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Update {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct ObbProgressReport {
  std::string udid;
  std::string progress;  // "0", a percentage with two decimals, or "100"
  std::string sessionid;
  int point = 0;
  std::string ext_info;
  std::int64_t timestamp = 0;  // Unix seconds
  std::string appid;

  // The signature under appkey.
  std::string CreateSign(std::string_view appkey) const;
  // The form fields in their order, "sig" last.
  FormFields Form(std::string_view appkey) const;
};

// value with two decimals ("F2"): 39.9 gives "39.90".
std::string FormatF2(double value);

}  // namespace Vantor::Update
