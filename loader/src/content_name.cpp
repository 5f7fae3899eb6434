#include "loader/content_name.h"

#include <string>

#include "engine/log.h"

namespace Vantor::Loader {

bool IsContentNameSafe(std::string_view name) noexcept {
  if (name.empty()) return true;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    std::size_t q = part.find('?');  // a query is not part of the path
    if (q != std::string_view::npos) part = part.substr(0, q);
    if (part == "..") return false;
    if (q != std::string_view::npos) break;
    start = end + 1;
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
