#pragma once
// Whole-file writes that a crash cannot tear: the bytes go to path + ".tmp", are flushed to disk,
// and the temporary file is renamed over path (then the folder entry is flushed too). At every
// moment path holds either its old content or the new one.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::detail {

// The temporary file that WriteFileAtomically uses for path.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

// Returns true on success. On failure returns false with a reason in error, leaves path as it
// was and removes the temporary file. Creates no folders.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine::detail
