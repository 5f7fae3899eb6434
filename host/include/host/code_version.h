#pragma once
// Vantor::CodeVersion: version numbers for the scripts' update checks, from the app version of the
// application facts ("1.2.3").
//
//   CovertVerToInt("1.2.3") == 1002003       major * 1000000 + minor * 1000 + patch
//   CODE_VERSION (for 1.2.3) == 1002000      the patch left out
//   SplitVersion("2.x.1") == {2, 0, 1}       parts that do not parse are 0; missing ones too; parts
//                                            after the third are ignored; "" gives {0, 0, 0}
// APP_NUMBER and CODE_VERSION are computed on first read and cached; writing any value only clears
// the cache. Numbers are 64-bit, so no version text can overflow them.
// Main thread only (reads the World's facts).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Vantor {

class CodeVersion {
 public:
  CodeVersion() = delete;

  static std::string APP_VERSION();
  static std::int64_t APP_NUMBER();
  static void SetAPP_NUMBER(std::int64_t ignored);
  static std::int64_t CODE_VERSION();
  static void SetCODE_VERSION(std::int64_t ignored);

  static std::int64_t CovertVerToInt(std::string_view version);
  static std::tuple<std::int64_t, std::int64_t, std::int64_t> SplitVersion(std::string_view version);
  static std::int64_t Subtract(std::string_view ver1, std::string_view ver2);

 private:
  static inline std::int64_t m_CODE_VERSION = 0;
  static inline std::int64_t m_APP_NUMBER = 0;
};

}  // namespace Vantor
