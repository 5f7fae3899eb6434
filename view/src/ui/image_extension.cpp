/*
 * Loads a sprite by name into relativeImage and applies size and pivot requests that came too
 * early. SetSpriteName picks the source: a web address, an atlas known to TPAtlasManager, or a
 * single icon. While the component is not enabled, the name is only stored for OnEnable to pick
 * up. The load callbacks compare _spriteName with the name they were started for, so a late result
 * does not replace a newer one. The atlas and icon paths end in LoadingFinish, which replays the
 * postponed requests.
 */
#include "view/ui/image_extension.h"

#include <algorithm>
#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "loader/web_image_loader.h"
#include "view/render/atlas.h"
#include "view/ui/t_p_atlas_manager.h"

using Vantor::Loader::AdvLoader;

namespace {

constexpr std::string_view kAtlasSuffix = "_atlas";

// Removes the suffix if there is one: icons_atlas is looked up in bundle icons, while plain icons
// is its own bundle.
std::string BundleOfAtlas(const std::string& atlasName) {
  if (atlasName.ends_with(kAtlasSuffix)) return atlasName.substr(0, atlasName.size() - kAtlasSuffix.size());
  return atlasName;
}

}  // namespace

void ImageExtension::SetSpriteName(const std::string& name) {
  // Clearing comes before the isEnable test, so it also works on a disabled component. Storing the
  // empty name makes callbacks still under way fail their name check.
  if (name.empty()) {
    _spriteName = name;
    if (TImage* image = relativeImage.Get()) {
      image->SetSprite(nullptr);
      image->SetEnabled(false);
    }
    StopLoad();
    return;
  }
  if (!isEnable()) {
    _spriteName = name;
    waitingLoad = true;
    return;
  }
  // Setting the same name again does nothing, unless waitingLoad says that the name was stored
  // while the component was disabled.
  if (name == _spriteName && !waitingLoad) return;
  waitingLoad = false;
  // The old load has to be stopped before a new one begins, because StopLoad works on advLoader,
  // which the new load overwrites.
  StopLoad();
  _spriteName = name;
  // The prefix covers both http and https.
  if (name.starts_with("http")) {
    LoadUrl(name);
    return;
  }
  const std::string atlasName = TPAtlasManager::GetAtlasName(name);
  if (!atlasName.empty()) {
    LoadAtlas(atlasName);
    return;
  }
  LoadImageDynamic(name);
}

bool ImageExtension::isEnable() const {
  return GetSceneObject() && GetSceneObject()->ActiveInHierarchy() && IsActiveAndEnabled();
}

// Also true while the component is not enabled, since a name set in that time is still waiting.
bool ImageExtension::isLoading() const { return !isEnable() || PendingLoad(); }

void ImageExtension::LoadAtlas(const std::string& atlasName) {
  AdvLoader* loader = AdvLoader::Get();
  advLoader = loader;
  const std::string name = _spriteName;
  engine::Ref<ImageExtension> self(this);
  loader->LoadPrefabScript(
      BundleOfAtlas(atlasName), atlasName, "Atlas",
      [self, loader, name](engine::ObjectTemplate*, const engine::ResolvedComponent* component) {
        ImageExtension* me = self.Get();
        // The result is dropped if the component is gone, if StopLoad has cleared advLoader, or if
        // another name has been set since.
        if (!me || me->advLoader != loader || me->_spriteName != name) return;
        TImage* image = me->relativeImage.Get();
        if (!image) return;
        // The stored atlas, read without placing its template in the scene.
        auto atlas = std::make_unique<Atlas>();
        if (component) {
          const engine::ClassInfo& cls = engine::ClassOf<Atlas>();
          try {
            // Copies the stored fields into a plain Atlas object. An exception is logged and the
            // steps below still run with whatever was set by then.
            engine::SetMembers(cls, cls.FromObject(atlas.get()), component->fields);
          } catch (const std::exception& e) {
            engine::Log::Error("ImageExtension: atlas of " + name + ": " + e.what());
          }
        }
        image->SetAlphaTex(atlas->alphaTex.Get());
        image->SetSprite(atlas->GetSpriteByName(name));
        me->LoadingFinish();
      });
}

void ImageExtension::LoadImageDynamic(const std::string& spriteName) {
  TImage* image = relativeImage.Get();
  if (!image) {
    engine::Log::Error("ImageExtension " + GetName() + ": no relativeImage for " + spriteName);
    return;
  }
  image->SetEnabled(false);
  AdvLoader* loader = AdvLoader::Get();
  advLoader = loader;
  // The callback sets an alpha texture only if the icon has one, so the one belonging to the
  // previous sprite is removed here.
  image->SetAlphaTex(nullptr);
  engine::Ref<ImageExtension> self(this);
  loader->LoadIcon(spriteName, [self, loader, spriteName](engine::Sprite* sprite, engine::Texture2D* alpha) {
    ImageExtension* me = self.Get();
    if (!me || me->advLoader != loader || me->_spriteName != spriteName) return;
    TImage* target = me->relativeImage.Get();
    if (!target) return;
    if (!sprite) engine::Log::Error("Failed to set spriteName -- " + spriteName);
    target->SetSprite(sprite);
    if (alpha) target->SetAlphaTex(alpha);
    target->SetEnabled(true);
    me->LoadingFinish();
  });
}

void ImageExtension::LoadUrl(const std::string& url) {
  engine::Ref<ImageExtension> self(this);
  Vantor::Loader::WebImageLoader::instance().LoadImage(url, [self, url](engine::Texture2D* texture) {
    ImageExtension* me = self.Get();
    // This path does not set advLoader, so the name alone decides whether the texture is still
    // wanted.
    if (!me || !texture || me->_spriteName != url) return;
    TImage* image = me->relativeImage.Get();
    if (!image) return;
    engine::SpriteFrame frame;
    frame.name = url;
    // The frame covers the whole texture: 256x128 pixels give a rectangle from (0, 0) with width
    // 256 and height 128.
    frame.rect = engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    frame.pivot = engine::Vector2(0, 0);
    auto* sprite = engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Sprite>(url, engine::Ref<engine::Texture2D>(texture), frame));
    image->SetSprite(sprite);
    // webSprite_ remembers the sprite made by the last web load. It is destroyed only after the
    // image has its new sprite, so the image is not left pointing at a destroyed one.
    if (engine::Sprite* previous = me->webSprite_.Get()) engine::AssetStore::Instance().Destroy(previous);
    me->webSprite_ = engine::Ref<engine::Sprite>(sprite);
  });
}

void ImageExtension::SetNativeSizeWithOutPivot() {
  // When sizing is not possible yet, a flag keeps the request for LoadingFinish. The other size
  // and pivot methods work the same way.
  if (!CanSizeNow()) {
    isSetNativeSizeWithOutPivot = true;
    return;
  }
  ApplyNativeSize();
}

void ImageExtension::SetNativeSize() {
  if (!CanSizeNow()) {
    isSetNativeSize = true;
    return;
  }
  ApplyNativeSize();
  ApplyPivot();
}

void ImageExtension::SetPivot() {
  if (!CanSizeNow()) {
    isSetPivot = true;
    return;
  }
  ApplyPivot();
}

void ImageExtension::SetRatioSize(float width, float height) {
  if (!CanSizeNow()) {
    isSetRatioSize = true;
    // SetRatioSizeNPivot stores its size in args too, so if both calls are postponed, the later
    // one decides the size for both.
    args = engine::Vector2(width, height);
    return;
  }
  ApplyRatioSize(width, height);
}

void ImageExtension::SetRatioSizeNPivot(float width, float height) {
  if (!CanSizeNow()) {
    isSetRatioSizeNPivot = true;
    args = engine::Vector2(width, height);
    return;
  }
  ApplyRatioSize(width, height);
  ApplyPivot();
}

void ImageExtension::ApplyNativeSize() {
  if (TImage* image = relativeImage.Get()) image->SetNativeSize();
}

void ImageExtension::ApplyPivot() {
  TImage* image = relativeImage.Get();
  // The pivot is read from the sprite, so without one the current pivot stays.
  if (!image || !image->GetSprite()) return;
  // The engine keeps a sprite's pivot as fractions of its rectangle already.
  image->GetRectTransform()->SetPivot(image->GetSprite()->Pivot());
}

// Fits the sprite into the given box and keeps its proportions: a 200x100 sprite in a 100x100 box
// gets scale min(0.5, 1) = 0.5 and becomes 100x50. Without a sprite, or if one of its sides is 0,
// the box size is used as it is.
void ImageExtension::ApplyRatioSize(float width, float height) {
  TImage* image = relativeImage.Get();
  if (!image) return;
  engine::Vector2 size(width, height);
  if (const engine::Sprite* sprite = image->GetSprite()) {
    const float sw = sprite->GetRect().width;
    const float sh = sprite->GetRect().height;
    if (sw > 0 && sh > 0) {
      const float scale = std::min(width / sw, height / sh);
      size = engine::Vector2(sw * scale, sh * scale);
    }
  }
  engine::RectTransform* rect = image->GetRectTransform();
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

// Replays the postponed requests in this fixed order, not in the order of the calls, so a ratio
// size wins over a native size when both are waiting. The flags are cleared at the end so that the
// next load does not repeat them.
void ImageExtension::LoadingFinish() {
  if (isSetNativeSizeWithOutPivot) ApplyNativeSize();
  if (isSetNativeSize) {
    ApplyNativeSize();
    ApplyPivot();
  }
  if (isSetPivot) ApplyPivot();
  if (isSetRatioSize) ApplyRatioSize(args.x, args.y);
  if (isSetRatioSizeNPivot) {
    ApplyRatioSize(args.x, args.y);
    ApplyPivot();
  }
  if (TImage* image = relativeImage.Get()) image->SetEnabled(true);
  isSetNativeSizeWithOutPivot = isSetNativeSize = isSetPivot = isSetRatioSize = isSetRatioSizeNPivot = false;
}

void ImageExtension::OnKill() { StopLoad(); }

void ImageExtension::StopLoad() {
  if (!advLoader) return;
  AdvLoader* loader = advLoader;
  // Cleared before Kill, so that a callback run from inside Kill would fail its advLoader check
  // and a nested StopLoad would return at once.
  advLoader = nullptr;
  loader->Kill(nullptr);
}

void ImageExtension::Awake() {
  // Only an image without a sprite is hidden; one that already has a sprite stays visible.
  if (TImage* image = relativeImage.Get(); image && !image->GetSprite()) image->SetEnabled(false);
}

void ImageExtension::OnEnable() {
  // Resumes a name set while the component was disabled. The call gets past the same-name test
  // because waitingLoad is still true.
  if (waitingLoad && !_spriteName.empty()) SetSpriteName(_spriteName);
}

void ImageExtension::Start() {
  // If OnEnable has already begun this load, waitingLoad is false by now and the same-name test
  // makes the call return early.
  if (!_spriteName.empty()) SetSpriteName(_spriteName);
}

void ImageExtension::OnDestroy() { StopLoad(); }

namespace Vantor::View {

void RegisterImageExtension() {
  engine::ClassBuilder<ImageExtension>("ImageExtension")
      .Base<engine::Component>()
      .Property("spriteName", &ImageExtension::GetSpriteName, &ImageExtension::SetSpriteName)
      .Field("relativeImage", &ImageExtension::relativeImage)
      .Field("defalutSpriteName", &ImageExtension::defalutSpriteName)
      .Property("isEnable", &ImageExtension::isEnable)
      .Method("isLoading", &ImageExtension::isLoading)
      .Method("SetNativeSizeWithOutPivot", &ImageExtension::SetNativeSizeWithOutPivot)
      .Method("SetNativeSize", &ImageExtension::SetNativeSize)
      .Method("SetPivot", &ImageExtension::SetPivot)
      .Method("SetRatioSize", &ImageExtension::SetRatioSize)
      .Method("SetRatioSizeNPivot", &ImageExtension::SetRatioSizeNPivot)
      .Method("LoadingFinish", &ImageExtension::LoadingFinish)
      .Method("OnKill", &ImageExtension::OnKill);
}

}  // namespace Vantor::View
