#include "platform/platform_config.h"

namespace Vantor::Platform {

namespace {
PlatformConfig& Storage() {
  static PlatformConfig config;
  return config;
}
}  // namespace

const PlatformConfig& PlatformConfig::Get() { return Storage(); }
void PlatformConfig::Set(PlatformConfig config) { Storage() = std::move(config); }

}  // namespace Vantor::Platform
