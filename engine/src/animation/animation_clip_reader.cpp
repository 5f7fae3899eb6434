// Animation clips: a length, a wrap mode and the events.
#include <algorithm>
#include <cmath>

#include "content/asset_readers.h"

namespace engine::content_detail {

namespace {

// Appends to clip.events and leaves them in time order. clip.length must be set before the call,
// because each event time is checked against it.
void ReadEvents(const FieldReader& f, AnimationClipData& clip) {
  const ContentValue::List& events = f.List("events");
  for (std::size_t i = 0; i < events.size(); ++i) {
    FieldReader e(events[i], f.Source(), f.What() + " event " + std::to_string(i));
    const double time = e.Number("time", -1.0);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. A
    // missing time arrives as -1 and fails here as well.
    if (!(time >= 0.0 && time <= clip.length)) e.Fail("time", "must be a time in [0, length]");
    std::string name = e.Text("functionName");
    if (name.empty()) e.Fail("functionName", "must name a method");
    clip.events.push_back({static_cast<float>(time), std::move(name)});
  }
  // Content may list events out of order. The stable sort keeps events of equal time as listed: A
  // at 0.5, B at 0.2, C at 0.5 become B, A, C.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace

AnimationClipData ReadAnimationClip(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  AnimationClipData clip;
  // The fallback of -1 lies outside the accepted range, which makes this field required.
  const double length = f.Number("length", -1.0);
  if (!(length >= 0.0) || !std::isfinite(length) || length > 1e6) f.Fail("length", "must be a number of seconds in [0, 1e6]");
  clip.length = static_cast<float>(length);
  const std::string wrap = f.Text("wrapMode", "once");
  if (wrap == "loop")
    clip.wrapMode = WrapMode::Loop;
  else if (wrap != "once")
    f.Fail("wrapMode", "must be \"once\" or \"loop\"");
  ReadEvents(f, clip);
  return clip;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, AnimationClipData&& decoded, AssetLinks&) {
  return std::make_unique<AnimationClip>(std::move(assetName), std::move(decoded));
}

}  // namespace engine::content_detail
