/*
 * Keeps a scene component that carries two shared KeyVData objects and makes it reachable through
 * instance, for C++ and scripts alike. Awake claims the place in the service, and instance only
 * looks up what was claimed, so a caller must expect no helper before the first Awake.
 */
#include "foundation/crypto/des_helper.h"

#include <memory>
#include <utility>

#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "plain_function.h"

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

void RegisterKeyVData() {
  engine::ClassBuilder<KeyVData>("Vantor.Cryptograph.KeyVData")
      .Constructor<>()
      .Field("KEY", &KeyVData::KEY)
      .Field("IV", &KeyVData::IV)
      .Field("verion", &KeyVData::verion);
}

void RegisterDESHelper() {
  // The getters return copies of the shared_ptr, so a script and the component refer to the same
  // KeyVData, and a field changed through one is seen by the other.
  engine::ClassBuilder<DESHelper>("Vantor.Cryptograph.DESHelper")
      .Base<engine::Component>()
      .Property("KEYData", [](const DESHelper& d) { return d.KEYData; },
                [](DESHelper& d, std::shared_ptr<KeyVData> data) { d.KEYData = std::move(data); })
      .Property("IVData", [](const DESHelper& d) { return d.IVData; },
                [](DESHelper& d, std::shared_ptr<KeyVData> data) { d.IVData = std::move(data); })
      .Property("Key", &DESHelper::Key)
      .Property("IV", &DESHelper::IV)
      .StaticProperty("instance", Vantor::detail::Fun<&DESHelper::instance>());
}

}  // namespace Vantor::Cryptograph
