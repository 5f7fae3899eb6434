// Two checks, because either alone leaves a gap: the lexical one catches ".." and rooted names even
// when nothing exists on disk yet; the resolved one catches a link inside the folder that points out.

#include "foundation/confined_path.h"

#include <filesystem>
#include <system_error>

#include "foundation/cutils.h"

namespace Vantor::Utils {

namespace fs = std::filesystem;

namespace {

// Whether inner, after normalising both, is base or lies under it.
bool LexicallyInside(const fs::path& base, const fs::path& inner) {
  const fs::path rel = inner.lexically_normal().lexically_relative(base.lexically_normal());
  if (rel.empty()) return false;  // different roots (one absolute, one relative)
  const fs::path first = *rel.begin();
  return first != "..";
}

}  // namespace

std::optional<std::string> ConfinedPath(std::string_view folder, std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string joined = CUtils::PathCombine(folder, name);
  const fs::path base(folder.empty() ? std::string(".") : std::string(folder));
  const fs::path target(joined);
  if (!LexicallyInside(base, target)) return std::nullopt;

  std::error_code ec;
  const fs::path realBase = fs::weakly_canonical(base, ec);
  if (ec) return std::nullopt;
  const fs::path realTarget = fs::weakly_canonical(target, ec);
  if (ec) return std::nullopt;
  if (!LexicallyInside(realBase, realTarget)) return std::nullopt;
  return joined;
}

}  // namespace Vantor::Utils
