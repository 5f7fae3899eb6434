// Language tables ('key=value' lines, as a table's bytes asset holds them) read from hostile bytes, then
// every key looked up as the text helpers do.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "foundation/text/localization.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantor_fuzz::QuietLog();
  Vantor::Localization::Load(Vantor::ByteView(data, size));
  const std::map<std::string, std::string> table = Vantor::Localization::dictionary();
  for (const auto& [key, text] : table) {
    if (!Vantor::Localization::Exists(key) || Vantor::Localization::Get(key) != text) std::abort();
  }
  engine::Log::DispatchPending();
  return 0;
}
