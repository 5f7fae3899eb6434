/*
 * Loads assets, prefabs and icons through ResourcesLoader with pooled loader objects that count
 * their use of a bundle. The public loads all end in LoadData, which builds the request, and its
 * completion handler takes the count, settles a pending Kill and only then passes the result on.
 * Kill gives the count back and returns the loader to the pool, or waits for the handler when a
 * load is still running. Because loaders are reused, a generation number ties each handler to the
 * use that started it.
 */
#include "loader/adv_loader.h"

#include "engine/core/type_registry.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_helper.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/resources_loader.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {

constexpr std::string_view kIconsBundle = "icons";
constexpr std::string_view kAlphaSuffix = "_alpha";

// The request, the persistent file test and the cache lookup all build their name here, so they
// refer to the same bundle file.
std::string BundleFileName(const std::string& name) { return CUtils::GetRightFileName(name + ".u3d"); }

// The file name without folders and without its last extension.
std::string WithoutExtension(const std::string& name) {
  // Folders are cut first so that a dot in a folder name is not taken for the extension:
  // "ui/pack.v2/hero.big.png" becomes "hero.big.png" and then "hero.big".
  std::size_t slash = name.find_last_of("/\\");
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

engine::Object* ObjectOf(const engine::Variant& data) {
  return data.GetKind() == engine::Variant::Kind::Object ? data.AsObject().Get() : nullptr;
}

}  // namespace

Vantor::Utils::ObjectPool<AdvLoader>& AdvLoader::pool() {
  static Vantor::Utils::ObjectPool<AdvLoader> pool({}, [](AdvLoader& loader) { loader.Reset(); });
  return pool;
}

AdvLoader* AdvLoader::Get() { return pool().Get(); }
void AdvLoader::Release(AdvLoader* loader) { pool().Release(loader); }

const LoadType* AdvLoader::LoadTypeFor(engine::AssetType type) { return &LoadType::ForAsset(type); }

void AdvLoader::Reset() {
  type = AdvLoaderType::Normal;
  abName.clear();
  m_assetName.clear();
  isLoading = false;
  isNeedKill = false;
  killCallBack = nullptr;
  loadedSprite = engine::Ref<engine::Sprite>();
  loadedTex = engine::Ref<engine::Texture2D>();
  countedHash_ = 0;
  // Counted up, not cleared: a handler that captured 4 finds 5 after the reset and knows that its
  // use of the loader is over.
  ++generation_;
}

// Narrows the result to an object pointer; a failed load or a result that is not an object reaches
// the callback as null.
void AdvLoader::Load(const std::string& assetbundleName, const std::string& assetName, const LoadType* assetType,
                     ObjectCallback callBack) {
  LoadData(assetbundleName, assetName, assetType, [cb = std::move(callBack)](const engine::Variant& data) {
    if (cb) cb(ObjectOf(data));
  });
}

void AdvLoader::LoadData(const std::string& assetbundleName, const std::string& assetName, const LoadType* assetType,
                         DataCallback callBack) {
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl(BundleFileName(assetbundleName));
  req->SetAssetName(WithoutExtension(assetName));
  req->SetAssetType(assetType);
  abName = CUtils::GetAssetBundleName(req->relativeUrl());
  isLoading = true;
  const std::uint32_t generation = generation_;
  // Runs for success and failure alike. A result of -1 from Add means that no count was taken, so
  // there is nothing to give back later.
  auto handler = [this, generation, cb = std::move(callBack)](CRequest* done) {
    // The key is the bundle the loader opened (after variant remapping).
    const std::int32_t hash = done->keyHashCode();
    const bool counted = CountMananger::Add(hash) != -1;
    if (generation != generation_) {
      // This loader was released and reused meanwhile: nobody holds the reference.
      if (counted) CountMananger::Subtract(hash);
      return;
    }
    if (counted) countedHash_ = hash;
    // Must be cleared before what follows: Kill would otherwise defer itself again, and the
    // callback may start another load on this loader, which sets the flag anew.
    isLoading = false;
    // A Kill requested during the load wins over the result, so the load's own callback is not
    // called.
    if (isNeedKill) {
      isNeedKill = false;
      Kill(std::move(killCallBack));
      return;
    }
    if (cb) cb(done->data);
  };
  req->OnComplete = handler;
  // Once the load has failed, the data is emptied before the shared handler runs, so the caller
  // gets an empty variant and not something left in the request.
  req->OnEnd = [handler](CRequest* failed) {
    failed->data = {};
    handler(failed);
  };
  ResourcesLoader::LoadAsset(req, false);
}

void AdvLoader::LoadPrefabScript(const std::string& assetbundleName, const std::string& assetName,
                                 const std::string& componentClass, PrefabCallback callBack) {
  type = AdvLoaderType::Normal;
  m_assetName = assetName;
  Load<engine::ObjectTemplate>(assetbundleName, assetName, [componentClass, cb = std::move(callBack)](engine::ObjectTemplate* prefab) {
    if (!cb) return;
    const engine::ResolvedComponent* found = nullptr;
    if (prefab) {
      const engine::ClassInfo* wanted = engine::TypeRegistry::Global().Find(componentClass);
      // Takes the first root component whose class is the wanted one or derives from it. If the
      // class is unknown or no component matches, the callback gets null for both arguments, even
      // though the prefab itself was loaded. The component pointer refers into the prefab's own
      // data.
      for (const engine::ResolvedComponent& c : prefab->Root().components) {
        const engine::ClassInfo* cls = engine::TypeRegistry::Global().Find(c.typeName);
        if (wanted && cls && cls->IsA(*wanted)) {
          found = &c;
          break;
        }
      }
    }
    cb(found ? prefab : nullptr, found);
  });
}

void AdvLoader::LoadIcon(const std::string& assetName, IconCallback callBack) {
  // An icon with a bundle file of its own in the persistent folder takes precedence over the
  // shared icons bundle.
  if (Vantor::Utils::FileHelper::PersistentFileExists(BundleFileName(assetName))) {
    LoadIconDirectly(assetName, std::move(callBack));
    return;
  }
  type = AdvLoaderType::Icon;
  // With the icons bundle already in the cache the sprite is taken straight from it. No request is
  // made and no count is taken, and the callback runs before LoadIcon returns.
  if (CacheData* icons = CacheManager::GetCache(BundleFileName(std::string(kIconsBundle)))) {
    engine::Bundle* bundle = icons->assetBundle.Get();
    if (auto* sprite = bundle->LoadAsset<engine::Sprite>(assetName, engine::AssetType::Sprite)) {
      loadedSprite = engine::Ref<engine::Sprite>(sprite);
      engine::Texture2D* alpha = nullptr;
      // The alpha texture is optional, so its presence is tested first; without it the callback
      // gets the sprite and null.
      if (bundle->Contains(assetName + std::string(kAlphaSuffix), engine::AssetType::Texture)) {
        alpha = bundle->LoadAsset<engine::Texture2D>(assetName + std::string(kAlphaSuffix), engine::AssetType::Texture);
      }
      if (alpha) loadedTex = engine::Ref<engine::Texture2D>(alpha);
      if (callBack) callBack(sprite, alpha);
      return;
    }
    LoadIconDirectly(assetName, std::move(callBack));
    return;
  }
  Load<engine::Sprite>(std::string(kIconsBundle), assetName, [this, assetName, cb = std::move(callBack)](engine::Sprite* sprite) mutable {
    if (!sprite) {
      LoadIconDirectly(assetName, std::move(cb));
      return;
    }
    loadedSprite = engine::Ref<engine::Sprite>(sprite);
    // Started from the sprite's callback, so the loader counts as loading again and a Kill in
    // between is deferred until the alpha load ends. If that load fails, the sprite is still
    // delivered, with a null alpha.
    Load<engine::Texture2D>(std::string(kIconsBundle), assetName + std::string(kAlphaSuffix),
                            [this, cb = std::move(cb)](engine::Texture2D* alpha) {
                              if (alpha) loadedTex = engine::Ref<engine::Texture2D>(alpha);
                              if (cb) cb(loadedSprite.Get(), alpha);
                            });
  });
}

void AdvLoader::LoadIconDirectly(const std::string& assetName, IconCallback callBack) {
  type = AdvLoaderType::Normal;
  // The icon's name serves as bundle name too, and all assets are requested because sprite and
  // alpha arrive together in one list.
  LoadData(assetName, assetName, &CacheManager::Typeof_ABAllAssets, [cb = std::move(callBack)](const engine::Variant& data) {
    engine::Sprite* sprite = nullptr;
    engine::Texture2D* alpha = nullptr;
    if (data.GetKind() == engine::Variant::Kind::List) {
      engine::Object* lastAlpha = nullptr;
      for (const engine::Variant& item : data.AsList()) {
        engine::Object* object = ObjectOf(item);
        if (!object) continue;
        // The last sprite in the list wins. For a texture "hero", a sprite "hero" and a texture
        // "hero_alpha", the callback gets the sprite "hero" and the texture "hero_alpha".
        if (auto* s = dynamic_cast<engine::Sprite*>(object)) sprite = s;
        if (object->GetName().ends_with(kAlphaSuffix)) lastAlpha = object;
      }
      // Only the last object with the suffix is considered; if it is not a texture, alpha stays
      // null even when an earlier one was.
      alpha = dynamic_cast<engine::Texture2D*>(lastAlpha);
    }
    if (cb) cb(sprite, alpha);
  });
}

void AdvLoader::Kill(std::function<void()> onKilled) {
  // No bundle name means that no load was started through LoadData; nothing is released and
  // onKilled is not called.
  if (abName.empty()) return;
  if (isLoading) {
    killCallBack = std::move(onKilled);
    isNeedKill = true;
    return;
  }
  // Counts taken by loads of type Icon are left in place. For other types the stored hash names
  // the bundle that was really opened, so the count goes back to the same entry it was added to.
  if (type != AdvLoaderType::Icon && countedHash_ != 0) CountMananger::Subtract(countedHash_);
  countedHash_ = 0;
  // Called before the release, while the loader still belongs to this use; after Release it may be
  // handed to another caller.
  if (onKilled) onKilled();
  Release(this);
}

}  // namespace Vantor::Loader
