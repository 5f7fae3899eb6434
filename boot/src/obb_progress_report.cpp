/*
 * Turns one progress report into form fields, signed with an MD5 over the key and values.
 */
#include "boot/obb_progress_report.h"

#include <cstdio>

#include "foundation/crypto/cryptograph_helper.h"

namespace Vantor::Update {

// After the key, values follow in alphabetical order of their field names, without separators.
// Reordering them changes the signature.
std::string ObbProgressReport::CreateSign(std::string_view appkey) const {
  std::string text(appkey);
  text += appid;
  text += ext_info;
  text += std::to_string(point);
  text += progress;
  text += sessionid;
  text += std::to_string(timestamp);
  text += udid;
  return Vantor::Cryptograph::CryptographHelper::Md5String(text);
}

FormFields ObbProgressReport::Form(std::string_view appkey) const {
  return {
      {"udid", udid},           {"progress", progress},
      {"sessionid", sessionid}, {"point", std::to_string(point)},
      {"ext_info", ext_info},   {"timestamp", std::to_string(timestamp)},
      {"appid", appid},         {"sig", CreateSign(appkey)},
  };
}

// Two decimals: 3.14159 gives "3.14", 2 gives "2.00".
std::string FormatF2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace Vantor::Update
