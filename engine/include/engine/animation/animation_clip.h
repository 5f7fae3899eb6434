#pragma once
// Animation clips: a length and how the clip wraps. The stand-in moves nothing, so a clip carries no
// curves; what plays it keeps time honestly and records what it played and sampled.
// Payload: a value map {length: number of seconds (finite, >= 0), wrapMode?: "once" | "loop"
//   (default "once")}. Source: NAME.animation.json.
// Thread: the data on any thread; the asset on the main thread.

#include <cstdint>
#include <string>

#include "engine/content/asset.h"

namespace engine {

// Numbered as scripts know them.
enum class WrapMode : std::uint8_t { Once = 1, Loop = 2 };

struct AnimationClipData {
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Once;
};

class AnimationClip final : public Asset {
 public:
  AnimationClip(std::string assetName, AnimationClipData data)
      : Asset(AssetType::AnimationClip, std::move(assetName)), data_(data) {}
  float Length() const { return data_.length; }
  WrapMode GetWrapMode() const { return data_.wrapMode; }

 private:
  AnimationClipData data_;
};

}  // namespace engine
