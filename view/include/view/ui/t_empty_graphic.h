#pragma once
// TEmptyGraphic (a global script class): a graphic that draws nothing (its mesh is always empty and it
// keeps no material of its own) but still takes hits, to catch input over an area.
// Thread: main thread only.

#include "engine/ui/graphic.h"

namespace Vantor::View {

class TEmptyGraphic final : public engine::Graphic {
 public:
  TEmptyGraphic() = default;

 protected:
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override { vh.Clear(); }
};

}  // namespace Vantor::View
