#include "loader/content_name.h"

#include <string>

#include "engine/core/log.h"

namespace Vantor::Loader {

bool IsContentNameSafe(std::string_view name) noexcept {
  if (name.empty()) return true;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  if (name.find("..") == std::string_view::npos) return true;  // most names: one fast scan
  // One pass over the parts; a query ends the path (what follows it is not a part).
  std::size_t partStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : '/';
    if (c != '/' && c != '\\' && c != '?') continue;
    if (i - partStart == 2 && name[partStart] == '.' && name[partStart + 1] == '.') return false;
    if (c == '?') break;
    partStart = i + 1;
  }
  return true;
}

bool CheckContentName(std::string_view name, std::string_view use) {
  if (IsContentNameSafe(name)) return true;
  engine::Log::Error(std::string(use) + ": refused the name '" + std::string(name) +
                     "' (rooted or with '..' parts, it would leave the content folders)");
  return false;
}

}  // namespace Vantor::Loader
