#pragma once
// Confinement of names that scripts supply to a folder of the player's files (the real persistent
// folder): the persistent-file helpers and the local data take a name, join it to the folder and must
// not be steered outside it.
//
// A name is joined as CUtils::PathCombine joins (one leading '/', ':' or '\' dropped), so names that
// worked before keep working. The result is refused when
//   - the name holds a NUL character;
//   - after resolving "." and ".." the path is not the folder or inside it ("../x", "a/../../x");
//   - a symbolic link on the way (inside the folder) leads outside it.
// The folder itself need not exist yet.
//
// Threads: any thread (reads the file system only).

#include <optional>
#include <string>
#include <string_view>

namespace Vantor::Utils {

// PathCombine(folder, name) when it stays inside folder, else nullopt. An empty name gives the
// folder itself.
std::optional<std::string> ConfinedPath(std::string_view folder, std::string_view name);

}  // namespace Vantor::Utils
