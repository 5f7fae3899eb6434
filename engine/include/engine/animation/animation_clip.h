#pragma once
// Animation clips: a length, how the clip wraps and its events. The stand-in moves nothing, so a clip
// carries no curves; what plays it keeps time honestly and records what it played and sampled.
// Payload: a value map {length: number of seconds (finite, >= 0), wrapMode?: "once" | "loop"
//   (default "once"), events?: [{time: seconds in [0, length], functionName: text}]}.
//   Source: NAME.animation.json. Events are kept in time order.
// Thread: the data on any thread; the asset on the main thread.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

// Numbered as scripts know them.
enum class WrapMode : std::uint8_t { Once = 1, Loop = 2 };

// Playback reaching `time` calls the method `functionName` on the components of the player's object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

struct AnimationClipData {
  AnimationClipData() = default;
  AnimationClipData(float clipLength, WrapMode mode, std::vector<AnimationEvent> clipEvents = {})
      : length(clipLength), wrapMode(mode), events(std::move(clipEvents)) {}

  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationEvent> events;  // by time
};

class AnimationClip final : public Asset {
 public:
  AnimationClip(std::string assetName, AnimationClipData data)
      : Asset(AssetType::AnimationClip, std::move(assetName)), data_(std::move(data)) {}
  float Length() const { return data_.length; }
  WrapMode GetWrapMode() const { return data_.wrapMode; }
  const std::vector<AnimationEvent>& Events() const { return data_.events; }

 private:
  AnimationClipData data_;
};

}  // namespace engine
