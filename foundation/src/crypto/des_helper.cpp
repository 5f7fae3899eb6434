#include "foundation/crypto/des_helper.h"

#include "engine/core/persistent_service.h"

namespace Vantor::Cryptograph {

namespace {
// Added by scripts or content, never on first use: the latest one made is the instance.
engine::PersistentService<DESHelper>& Service() {
  static engine::PersistentService<DESHelper> service("DESHelper");
  return service;
}
}  // namespace

DESHelper* DESHelper::instance() { return Service().Existing(); }

void DESHelper::Awake() { Service().Claim(this); }

}  // namespace Vantor::Cryptograph
