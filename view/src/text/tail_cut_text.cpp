#include "view/text/tail_cut_text.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void TailCutText::Awake() {
  TText::Awake();
  isTailCut = true;
}

// Not script-facing: registered so content and AddComponent can name it.
void RegisterTailCutText() { engine::ClassBuilder<TailCutText>("TailCutText").Base<TText>(); }

}  // namespace Vantor::View
