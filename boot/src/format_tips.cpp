#include "format_tips.h"

namespace Vantor::Update {

std::string FormatTips(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const std::size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        const std::string digits = format.substr(i + 1, close - i - 1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
          const std::size_t index = std::stoul(digits);
          if (index < args.size()) {
            out += args[index];
            i = close;
            continue;
          }
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace Vantor::Update
