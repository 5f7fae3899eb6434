#pragma once
// LoadType: the type descriptor a request names as its assetType. It says what kind of object the
// request wants (and so which kind of load the loader runs): an asset kind of the engine, text, bytes,
// a whole bundle, a scene, or every asset of a bundle. The descriptors are constants with stable
// addresses; requests compare them by address. The script-visible ones are CacheManager's Typeof_*.
//
// Thread: constants; any thread.

#include <string_view>

#include "engine/content/asset_type.h"
#include "engine/core/type_conv.h"

namespace Vantor::Loader {

struct LoadType {
  enum class Kind { Asset, String, Bytes, AssetBundle, Scene, AllAssets };
  std::string_view name;
  Kind kind;
  engine::AssetType assetType;  // for Kind::Asset (Any = the engine's base object type)

  // The descriptor for one engine asset kind (Any gives the base object type).
  static const LoadType& ForAsset(engine::AssetType type);
};

}  // namespace Vantor::Loader

// Descriptors cross to scripts as shared instances that own nothing (they are constants).
template <>
struct engine::TypeConv<const Vantor::Loader::LoadType*> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<Vantor::Loader::LoadType>, true, false}; }
  static const Vantor::Loader::LoadType* Read(CallFrame& f, int i) {
    return static_cast<const Vantor::Loader::LoadType*>(f.ToInstance(i, ClassOf<Vantor::Loader::LoadType>(), true));
  }
  static void Push(CallFrame& f, const Vantor::Loader::LoadType* v) {
    if (!v) return f.PushNil();
    f.PushShared(ClassOf<Vantor::Loader::LoadType>(),
                 std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<Vantor::Loader::LoadType*>(v)));
  }
};
