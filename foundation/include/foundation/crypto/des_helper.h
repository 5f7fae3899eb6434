#pragma once
// KeyVData and DESHelper: a key and an IV kept in data assets for the scripts.
//
// KeyVData is a data class loaded from content (a data asset); its values are set in the content, not
// in code. DESHelper is a component holding two of them; the last DESHelper created is `instance`.
// No code of the system reads them; scripts do.
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "foundation/bytes.h"

namespace Vantor::Cryptograph {

struct KeyVData {
  Bytes KEY;
  Bytes IV;
  std::string verion;
};

class DESHelper final : public engine::Component {
 public:
  // Shared with the data assets they came from; null when not set.
  std::shared_ptr<KeyVData> KEYData;
  std::shared_ptr<KeyVData> IVData;

  // KEYData's KEY and IVData's IV; empty when the asset is not set.
  Bytes Key() const { return KEYData ? KEYData->KEY : Bytes(); }
  Bytes IV() const { return IVData ? IVData->IV : Bytes(); }

  // The DESHelper created last, or null when none lives.
  static DESHelper* instance();

 protected:
  void Awake() override;
};

}  // namespace Vantor::Cryptograph
