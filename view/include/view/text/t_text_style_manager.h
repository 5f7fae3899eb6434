#pragma once
// TTextStyleManager (a global script class): the numbered text presets (`styles`, preset n is entry
// n - 1) and the colour presets (`colors`, held for the scripts).
//
// - The manager created last becomes the instance (start-up makes one that survives scene loads, so
//   it lives for the whole run). The slot is a Ref: a destroyed manager reads as none.
// - SetStyle(id, text): a number outside 1..count logs "没有这个Text Style {0}了，请修改代码重新设置。"
//   and preset 1 is used; the preset's look is applied, text.fontStyleID becomes the number applied
//   and the text is marked for a full rebuild. Without an instance or presets nothing changes.
// - GetColorByID(id): "#RRGGBBAA" of that preset's text colour (same number check); "" without an
//   instance or presets.
// - SetColor does nothing.
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "view/text/t_text_style.h"

namespace Vantor::View {

class TTextStyleManager : public engine::Component {
 public:
  std::vector<engine::Ref<TTextStyle>> styles;
  std::vector<engine::Ref<TTextStyleColor>> colors;

  static TTextStyleManager* instance();
  static void SetStyle(int id, TText* com);
  static void SetColor(int id, TText* com);
  static std::string GetColorByID(int id);
  // Clears the instance (nothing calls it; kept as the component has it).
  void Destroy();

 protected:
  void Awake() override;

 private:
  // The preset for `id` after the number check; null without one.
  static TTextStyle* Preset(int id, int* applied);
};

void RegisterTTextStyleManager();

}  // namespace Vantor::View
