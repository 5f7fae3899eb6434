/*
 * Looks up numbered text styles in one shared manager and puts them on labels, or reports a
 * style's colour as a hex string. Awake stores the component in a function-local slot, and the
 * static calls reach the styles list through it. Before Awake has run, or once Destroy has emptied
 * the slot, those calls change nothing or return an empty string.
 */
#include "view/text/t_text_style_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/ui/layout_rebuilder.h"

namespace Vantor::View {

namespace {

engine::Ref<TTextStyleManager>& InstanceSlot() {
  static engine::Ref<TTextStyleManager> slot;
  return slot;
}

// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TTextStyleManager* TTextStyleManager::instance() { return InstanceSlot().Get(); }

void TTextStyleManager::Awake() { InstanceSlot() = engine::Ref<TTextStyleManager>(this); }

void TTextStyleManager::Destroy() {
  // A later Awake takes over the slot, so only the current holder may empty it; an older manager
  // going away must not unhook the newer one.
  if (InstanceSlot().Get() == this) InstanceSlot() = {};
}

// Ids count from 1, so id 3 reads styles[2]. An id outside 1..count is logged and replaced by 1,
// and applied receives the id really used. With no manager or no styles, applied is left
// unwritten.
TTextStyle* TTextStyleManager::Preset(int id, int* applied) {
  const TTextStyleManager* manager = instance();
  if (!manager || manager->styles.empty()) return nullptr;
  const int count = static_cast<int>(manager->styles.size());
  if (id <= 0 || id > count) {
    engine::Log::Info("没有这个Text Style " + std::to_string(id) + "了，请修改代码重新设置。");
    id = 1;
  }
  *applied = id;
  return manager->styles[static_cast<std::size_t>(id - 1)].Get();
}

void TTextStyleManager::SetStyle(int id, TText* com) {
  int applied = 0;
  TTextStyle* preset = Preset(id, &applied);
  if (!preset || !com) return;
  preset->ApplyStyle(com);
  // Records the id after the fallback: asking for 9 with five presets stores 1.
  com->fontStyleID = applied;
  engine::LayoutRebuilder::MarkLayoutDirty(*com);
  com->SetAllDirty();
}

void TTextStyleManager::SetColor(int, TText*) {}

std::string TTextStyleManager::GetColorByID(int id) {
  int applied = 0;
  const TTextStyle* preset = Preset(id, &applied);
  if (!preset) return "";
  const engine::Color& c = preset->GetColor();
  // Nine characters, such as #FF8000FF, and the terminating zero fill this exactly.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  return text;
}

void RegisterTTextStyleManager() {
  using M = TTextStyleManager;
  engine::ClassBuilder<M>("TTextStyleManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return M::instance(); })
      .Field("styles", &M::styles)
      .Field("colors", &M::colors)
      .Static("SetStyle", &M::SetStyle)
      .Static("SetColor", &M::SetColor)
      .Static("GetColorByID", &M::GetColorByID);
}

}  // namespace Vantor::View
