// Animation clips: a length and a wrap mode.
#include <cmath>

#include "content/asset_readers.h"

namespace engine::content_detail {

AnimationClipData ReadAnimationClip(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  AnimationClipData clip;
  const double length = f.Number("length", -1.0);
  if (!(length >= 0.0) || !std::isfinite(length) || length > 1e6) f.Fail("length", "must be a number of seconds in [0, 1e6]");
  clip.length = static_cast<float>(length);
  const std::string wrap = f.Text("wrapMode", "once");
  if (wrap == "loop")
    clip.wrapMode = WrapMode::Loop;
  else if (wrap != "once")
    f.Fail("wrapMode", "must be \"once\" or \"loop\"");
  return clip;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, AnimationClipData&& decoded, AssetLinks&) {
  return std::make_unique<AnimationClip>(std::move(assetName), decoded);
}

}  // namespace engine::content_detail
