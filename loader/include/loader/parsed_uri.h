#pragma once
// ParsedUri: the parts of a URL that the loader reads (scheme, host and where the host sits), or a
// plain path. Parsing never fails: a text without "scheme://" is a path with an empty host.
//
// Thread: a plain value; any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace Vantor::Loader {

struct ParsedUri {
  std::string text;       // the whole URL as given
  std::string scheme;     // lower case, without "://"; empty for a path
  std::string host;       // without user info or port; empty for a path
  std::size_t hostPos = 0;  // where `host` starts in `text`
  int port = -1;          // -1 when none is given

  static ParsedUri Parse(std::string_view url);
  bool IsPath() const { return scheme.empty(); }
};

}  // namespace Vantor::Loader
