#include "foundation/crypto/des_helper.h"

#include "engine/core/ref.h"

namespace Vantor::Cryptograph {

namespace {
engine::Ref<DESHelper>& LastCreated() {
  static engine::Ref<DESHelper> last;
  return last;
}
}  // namespace

DESHelper* DESHelper::instance() { return LastCreated().Get(); }

void DESHelper::Awake() { LastCreated() = this; }

}  // namespace Vantor::Cryptograph
