#pragma once
// ImageExtension (a global component): shows a picture by name in `relativeImage`. The name picks the
// source: "http..." a web image; a name the atlas index (TPAtlasManager) knows, that atlas; else a
// single icon. Sizing requests made while a load runs, or while the component is not enabled, wait
// and are applied by LoadingFinish in a fixed order (native size without pivot, native size, pivot,
// ratio size, ratio size with pivot), the last ratio request's size winning.
//
// - An answer is used only while the name it was asked for is still the current one: a late answer
//   (a web image, or an atlas after a new name) never replaces a newer picture.
// - A web answer neither enables the image nor runs LoadingFinish.
// - The atlas rule: an atlas name ending in "_atlas" lives in the bundle named without that suffix,
//   under its full name; any other atlas name names both.
// Thread: main thread only; the loaders answer on the main thread.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "loader/adv_loader.h"
#include "view/ui/t_image.h"

class ImageExtension final : public engine::Component {
 public:
  using TImage = Vantor::View::TImage;

  engine::Ref<TImage> relativeImage;
  std::string defalutSpriteName = "icon_none";
  Vantor::Loader::AdvLoader* advLoader = nullptr;
  bool waitingLoad = false;
  bool isSetNativeSizeWithOutPivot = false;
  bool isSetNativeSize = false;
  bool isSetPivot = false;
  bool isSetRatioSize = false;
  bool isSetRatioSizeNPivot = false;
  engine::Vector2 args;

  const std::string& GetSpriteName() const { return _spriteName; }
  void SetSpriteName(const std::string& name);

  bool isEnable() const;
  bool isLoading() const;

  void SetNativeSizeWithOutPivot();
  void SetNativeSize();
  void SetPivot();
  void SetRatioSize(float width, float height);
  void SetRatioSizeNPivot(float width, float height);

  void LoadingFinish();
  void LoadUrl(const std::string& url);
  void LoadImageDynamic(const std::string& spriteName);
  void OnKill();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadAtlas(const std::string& atlasName);
  // Stops the pending load and forgets its loader.
  void StopLoad();
  // Sizing acts now only when enabled and nothing loads.
  bool CanSizeNow() const { return isEnable() && !PendingLoad(); }
  bool PendingLoad() const { return advLoader && advLoader->isLoading; }
  void ApplyNativeSize();
  void ApplyPivot();
  void ApplyRatioSize(float width, float height);

  std::string _spriteName;
  // The picture made from the last web image; destroyed when the next one replaces it.
  engine::Ref<engine::Sprite> webSprite_;
};
