#pragma once
// engine::KeptCanvas: the answer of a canvas lookup that walks the hierarchy (a graphic's canvas, a
// canvas's root), kept under the two versions that can change it: the World's hierarchy version and
// the UI system's canvas version. The walk runs again only after one of them moved, or when the kept
// canvas has been destroyed since. A lookup may answer "no canvas"; that answer is kept too.
//
// Thread: main thread only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Canvas;

class KeptCanvas {
 public:
  // The kept canvas while both versions hold, else `find()`'s answer, kept under them. (A template so
  // that Canvas need only be complete where it is called.)
  template <class C = Canvas, class Find>
  C* Get(std::uint64_t hierarchyVersion, std::uint64_t canvasVersion, Find&& find) {
    Component* kept = canvas_.Get();
    if (hierarchyVersion == hierarchyVersion_ && canvasVersion == canvasVersion_ && (kept || !found_))
      return static_cast<C*>(kept);
    C* canvas = find();
    canvas_ = Ref<Component>(canvas);
    found_ = canvas != nullptr;
    hierarchyVersion_ = hierarchyVersion;
    canvasVersion_ = canvasVersion;
    return canvas;
  }

 private:
  Ref<Component> canvas_;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t canvasVersion_ = 0;
  bool found_ = false;  // the kept answer was a canvas (so reading null means it died)
};

}  // namespace engine
