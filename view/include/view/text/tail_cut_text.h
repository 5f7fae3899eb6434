#pragma once
// TailCutText: a TText that is created with its single-line tail cut on.
// Thread: main thread only.

#include "view/text/t_text.h"

namespace Vantor::View {

class TailCutText : public TText {
 protected:
  void Awake() override;
};

void RegisterTailCutText();

}  // namespace Vantor::View
