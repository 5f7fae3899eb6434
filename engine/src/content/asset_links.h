#pragma once
// What a kind's MakeAsset gets from the bundle it loads from: the bundle's source for errors, and the
// resolution of references to other assets (own entries first, then open dependencies; one found
// nowhere is logged and reads as null).
//
// Thread: main thread only.

#include <string>

#include "engine/content/asset.h"
#include "engine/content/content_value.h"
#include "engine/core/ref.h"
#include "engine/core/type_variant.h"

namespace engine::content_detail {

class AssetLinks {
 public:
  virtual ~AssetLinks() = default;
  virtual const std::string& Source() const = 0;
  // The asset a reference names, or null.
  virtual Asset* Resolve(const ContentAssetRef& ref) = 0;

  // The asset as a T; null when it resolves to nothing or to another class.
  template <class T>
  Ref<T> ResolveAs(const ContentAssetRef& ref) {
    return Ref<T>(dynamic_cast<T*>(Resolve(ref)));
  }
  // For value trees whose references become objects (VariantFromContent).
  AssetResolver Resolver() {
    return [this](const ContentAssetRef& ref) { return Ref<Object>(Resolve(ref)); };
  }
};

}  // namespace engine::content_detail
