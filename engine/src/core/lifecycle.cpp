// Names of the lifecycle moments.

#include "engine/core/lifecycle.h"

#include <array>

namespace engine {
namespace {

// ORDER Moment
constexpr std::array<const char*, static_cast<std::size_t>(Moment::Count)> kMomentNames = {
    "Awake",
    "OnEnable",
    "Start",
    "Update",
    "LateUpdate",
    "OnDisable",
    "OnDestroy",
    "OnBeforeTransformParentChanged",
    "OnTransformParentChanged",
    "OnTransformChildrenChanged",
    "OnRectTransformDimensionsChange",
    "OnApplicationPause",
    "OnApplicationFocus",
    "OnApplicationQuit",
};

}  // namespace

const char* MomentName(Moment moment) {
  const auto index = static_cast<std::size_t>(moment);
  // The table is sized by Moment::Count, so Count itself and anything above it get "?" rather than
  // a read past the end; a negative value would too, as the cast to size_t makes it huge.
  return index < kMomentNames.size() ? kMomentNames[index] : "?";
}

}  // namespace engine
