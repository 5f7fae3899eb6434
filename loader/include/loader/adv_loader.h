#pragma once
// AdvLoader: loads one icon (a sprite and an optional alpha texture) or one template for one UI
// image through the loader, holds one reference on its bundle while the image shows it, and gives it
// back when the image lets go (Kill).
//
// Counting: the load's handler raises the count of the bundle the request actually loaded (the name
// after variant remapping) and Kill lowers that same bundle's count, and only when the raise
// succeeded, so a failed or remapped load never lowers another holder's count. Icons from the shared
// icons bundle (type Icon) are never given back: that bundle stays loaded.
// A Kill during a load is carried out when the load completes (no callback for the image then).
// Loaders are pooled: Get one, Kill it (which releases it) or Release it.
//
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/content/object_template.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "foundation/collections/object_pool.h"
#include "loader/load_type.h"

namespace Vantor::Loader {

class AdvLoader {
 public:
  enum class AdvLoaderType { Normal = 0, Icon_HotFix = 1, Icon = 2 };
  using IconCallback = std::function<void(engine::Sprite* sprite, engine::Texture2D* alpha)>;
  using ObjectCallback = std::function<void(engine::Object* loaded)>;
  // The template and its root's component of the asked class (null when the root has none).
  using PrefabCallback = std::function<void(engine::ObjectTemplate* prefab, const engine::ResolvedComponent* component)>;

  static AdvLoader* Get();
  static void Release(AdvLoader* loader);

  // Loads `assetName` (extension dropped) of type `type` from the bundle named by the hashed file
  // name of assetbundleName + ".u3d"; callBack gets the object, or null on failure.
  void Load(const std::string& assetbundleName, const std::string& assetName, const LoadType* type, ObjectCallback callBack);
  template <class T>
  void Load(const std::string& assetbundleName, const std::string& assetName, std::function<void(T*)> callBack);
  // Loads a template and hands back its root's component of the registered class componentClass.
  void LoadPrefabScript(const std::string& assetbundleName, const std::string& assetName,
                        const std::string& componentClass, PrefabCallback callBack);
  void LoadIcon(const std::string& assetName, IconCallback callBack);
  void LoadIconDirectly(const std::string& assetName, IconCallback callBack);
  // Nothing when nothing was requested; deferred while a load runs; else gives the reference back
  // (not for Icon), runs killCallBack and releases this loader to the pool.
  void Kill(std::function<void()> killCallBack);
  void AddLoadedCount() {}
  void RemoveLoadedCount() {}

  void Reset();

  AdvLoaderType type = AdvLoaderType::Normal;
  std::string abName;
  std::string m_assetName;
  bool isLoading = false;
  bool isNeedKill = false;
  std::function<void()> killCallBack;
  engine::Ref<engine::Sprite> loadedSprite;
  engine::Ref<engine::Texture2D> loadedTex;

 private:
  using DataCallback = std::function<void(const engine::Variant& data)>;
  // The one load path: counting, the deferred kill and the hand-back of the request's data.
  void LoadData(const std::string& assetbundleName, const std::string& assetName, const LoadType* type,
                DataCallback callBack);
  static Vantor::Utils::ObjectPool<AdvLoader>& pool();
  static const LoadType* LoadTypeFor(engine::AssetType type);

  // The hash whose count this loader raised (0: none).
  std::int32_t countedHash_ = 0;
  // Raised by every reset, so a handler of an earlier use never touches a reused loader.
  std::uint32_t generation_ = 0;
};

template <class T>
void AdvLoader::Load(const std::string& assetbundleName, const std::string& assetName, std::function<void(T*)> callBack) {
  Load(assetbundleName, assetName, LoadTypeFor(engine::kAssetTypeOf<T>), [cb = std::move(callBack)](engine::Object* loaded) {
    if (cb) cb(dynamic_cast<T*>(loaded));
  });
}

}  // namespace Vantor::Loader
