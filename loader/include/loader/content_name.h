#pragma once
// Names that come from a downloaded index or from a request are joined to content folders (the
// persistent folder, the unpacked app content). A name that could leave those folders is refused:
// one with a ".." part, or a rooted one ('/' or '\' first, or a drive letter). Refusals are logged
// as error lines naming the use ("index entry", "request").
//
// Thread: any thread.

#include <string_view>

namespace Vantor::Loader {

// True when `name` is safe to join to a content folder. False (and an error line naming `use`)
// otherwise. An empty name is safe (it names the folder itself and opens nothing).
bool CheckContentName(std::string_view name, std::string_view use);
// The same test without the log line.
bool IsContentNameSafe(std::string_view name) noexcept;

}  // namespace Vantor::Loader
