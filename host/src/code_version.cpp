// CodeVersion: version texts to numbers (see code_version.h).

#include "host/code_version.h"

#include <cctype>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"

namespace Vantor {

namespace {

// A decimal integer with optional surrounding blanks and sign; 0 when the text is not one, or does
// not fit 32 bits (as a failed integer parse gives).
std::int64_t ParsePart(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // At most one sign is taken. In "+-5" the '-' left over is no digit, so the part gives 0, as
  // does "- 5" with its inner blank.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Reached by an empty part, by blanks alone and by a lone sign.
  if (text.empty()) return 0;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long run of digits ends here before it can overflow value.
    // 2147483648 itself passes, because with a minus sign it is the lowest 32-bit number; without
    // one, the range check after the loop turns it into 0.
    if (value > 2147483648LL) return 0;
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return 0;
  return value;
}

}  // namespace

std::string CodeVersion::APP_VERSION() { return engine::World::Current().Facts().appVersion; }

std::int64_t CodeVersion::APP_NUMBER() {
  // 0 marks an empty cache, so a version that itself gives 0 is worked out again on each read,
  // with the same result.
  if (m_APP_NUMBER == 0) m_APP_NUMBER = CovertVerToInt(APP_VERSION());
  return m_APP_NUMBER;
}

void CodeVersion::SetAPP_NUMBER(std::int64_t) { m_APP_NUMBER = 0; }

std::int64_t CodeVersion::CODE_VERSION() {
  if (m_CODE_VERSION == 0) {
    const auto [major, minor, patch] = SplitVersion(APP_VERSION());
    (void)patch;
    m_CODE_VERSION = major * 1000000 + minor * 1000;
  }
  return m_CODE_VERSION;
}

void CodeVersion::SetCODE_VERSION(std::int64_t) { m_CODE_VERSION = 0; }

std::int64_t CodeVersion::CovertVerToInt(std::string_view version) {
  const auto [major, minor, patch] = SplitVersion(version);
  // Numbers sort as versions do while minor and patch stay within 0 to 999: "1.1000.0" gives
  // 2000000, the same as "2.0.0".
  return major * 1000000 + minor * 1000 + patch;
}

std::tuple<std::int64_t, std::int64_t, std::int64_t> CodeVersion::SplitVersion(std::string_view version) {
  std::int64_t parts[3] = {0, 0, 0};
  for (int i = 0; i < 3 && !version.empty(); ++i) {
    const std::size_t dot = version.find('.');
    // Without a dot, find gives npos and substr takes all that is left. An empty part counts as 0:
    // "1..3" gives {1, 0, 3}.
    parts[i] = ParsePart(version.substr(0, dot));
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return {parts[0], parts[1], parts[2]};
}

// Positive when ver1 is the newer: "1.3.0" against "1.2.3" gives 1003000 - 1002003 = 997.
std::int64_t CodeVersion::Subtract(std::string_view ver1, std::string_view ver2) {
  return CovertVerToInt(ver1) - CovertVerToInt(ver2);
}

void RegisterCodeVersion() {
  engine::ClassBuilder<CodeVersion>("Vantor.CodeVersion")
      .StaticProperty("APP_VERSION", &CodeVersion::APP_VERSION)
      .StaticProperty("APP_NUMBER", &CodeVersion::APP_NUMBER, &CodeVersion::SetAPP_NUMBER)
      .StaticProperty("CODE_VERSION", &CodeVersion::CODE_VERSION, &CodeVersion::SetCODE_VERSION)
      .Static("CovertVerToInt", &CodeVersion::CovertVerToInt)
      .Static("SplitVersion", &CodeVersion::SplitVersion)
      .Static("Subtract", &CodeVersion::Subtract);
}

}  // namespace Vantor
