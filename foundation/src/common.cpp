// Vantor.Utils.Common: the shared name constants, as scripts see them (common.h holds no code).

#include "foundation/common.h"

#include <string>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::Utils {

// Puts the constants under a class name scripts can look up. The quoted names are what scripts
// use, so renaming a C++ constant need not touch them, while changing a quoted name breaks its
// readers.
void RegisterCommon() {
  // Each text constant is handed over as a std::string of its own, while IS_WEB_MODE goes in with
  // its declared type.
  engine::ClassBuilder<Common>("Vantor.Utils.Common")
      .Constant("ASSETBUNDLE_SUFFIX", std::string(Common::ASSETBUNDLE_SUFFIX))
      .Constant("CHECK_ASSETBUNDLE_SUFFIX", std::string(Common::CHECK_ASSETBUNDLE_SUFFIX))
      .Constant("DOT_BYTES", std::string(Common::DOT_BYTES))
      .Constant("LUA_BUNDLE_NAME_X86", std::string(Common::LUA_BUNDLE_NAME_X86))
      .Constant("LUA_BUNDLE_NAME_X64", std::string(Common::LUA_BUNDLE_NAME_X64))
      .Constant("CRC32_FILELIST_NAME", std::string(Common::CRC32_FILELIST_NAME))
      .Constant("CRC32_VER_FILENAME", std::string(Common::CRC32_VER_FILENAME))
      .Constant("CONFIG_CSV_NAME", std::string(Common::CONFIG_CSV_NAME))
      .Constant("HTTP_STRING", std::string(Common::HTTP_STRING))
      .Constant("HTTPS_STRING", std::string(Common::HTTPS_STRING))
      .Constant("JAR_FILE", std::string(Common::JAR_FILE))
      .Constant("IS_WEB_MODE", Common::IS_WEB_MODE);
}

}  // namespace Vantor::Utils
