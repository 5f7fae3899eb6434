// Two checks, because either alone leaves a gap: the lexical one catches ".." and rooted names even
// when nothing exists on disk yet; the resolved one catches a link inside the folder that points out.
//
// Resolving the whole path (weakly_canonical) costs a system call per component of the folder and
// the name, and the loader asks for every bundle it opens. When the name holds no ".." and no link
// exists along its own components, the OS resolves the joined path to the folder followed by those
// components, so it cannot leave the folder: one lstat per existing component of the name proves
// that. Any link, "..", or unexpected error takes the full resolution, which gives the answer.

#include "foundation/files/confined_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/files/cutils.h"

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

// A link along the path whose target does not exist: resolving stops at it and would report the path
// as inside, while a write through it creates the missing target wherever the link points.
bool HasDanglingLink(const fs::path& target) {
  fs::path prefix;
  for (const fs::path& part : target) {
    prefix /= part;
    struct stat info {};
    if (::lstat(prefix.c_str(), &info) != 0) return false;  // nothing below exists either
    if (S_ISLNK(info.st_mode) && ::stat(prefix.c_str(), &info) != 0) return true;
  }
  return false;
}

bool ResolvedInside(const fs::path& base, const fs::path& target) {
  if (HasDanglingLink(target)) return false;
  std::error_code ec;
  const fs::path realBase = fs::weakly_canonical(base, ec);
  if (ec) return false;
  const fs::path realTarget = fs::weakly_canonical(target, ec);
  if (ec) return false;
  return LexicallyInside(realBase, realTarget);
}

enum class Walk { Plain, NeedsResolving };

// Walks the components of joined after `from` (the name's part). Plain: no component is "..", and
// no existing one is a link (the walk stops looking at the first that does not exist; what lies
// below it does not exist either).
Walk WalkNameComponents(const std::string& joined, std::size_t from) {
  std::string prefix;
  prefix.reserve(joined.size());
  bool looking = true;
  std::size_t start = from;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part(joined.data() + start, end - start);
    if (part == "..") return Walk::NeedsResolving;
    if (looking && !part.empty() && part != ".") {
      prefix.assign(joined, 0, end);
      struct stat info {};
      if (::lstat(prefix.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return Walk::NeedsResolving;
      } else if (errno == ENOENT || errno == ENOTDIR) {
        looking = false;
      } else {
        return Walk::NeedsResolving;
      }
    }
    start = end + 1;
  }
  return Walk::Plain;
}

}  // namespace

std::optional<std::string> ConfinedPath(std::string_view folder, std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string joined = CUtils::PathCombine(folder, name);
  // The common case: the name is joined to a folder with '/' (PathCombine keeps the folder as the
  // first characters) and holds no "..", so it cannot leave the folder lexically, and the walk
  // proves it cannot through a link either.
  const bool joinedWithSlash = !folder.empty() && joined.size() > folder.size() && joined.starts_with(folder) &&
                               (folder.back() == '/' || joined[folder.size()] == '/');
  if (joinedWithSlash && WalkNameComponents(joined, folder.size()) == Walk::Plain) return joined;

  const fs::path base(folder.empty() ? std::string(".") : std::string(folder));
  const fs::path target(joined);
  if (!LexicallyInside(base, target)) return std::nullopt;
  if (!ResolvedInside(base, target)) return std::nullopt;
  return joined;
}

}  // namespace Vantor::Utils
