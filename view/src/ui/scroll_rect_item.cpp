/*
 * Holds a list of objects that scripts fetch by name or by 1-based index. A name is looked up in
 * names and its position selects the entry in monos, so the two lists must stay in the same order.
 * Destruction from a script or through the TGUIUtils slot ends in Destroy_ScrollRectItem.
 */
#include "view/ui/scroll_rect_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "foundation/scripting/tgui_utils.h"

namespace Vantor::VuiExtend {

namespace {

engine::Object* NotFound(const ScrollRectItem& item, std::string_view key) {
  engine::Log::Warning(item.GetName() + "ScrollRectItem : not found the key [" + std::string(key) + "]");
  return nullptr;
}

}  // namespace

void ScrollRectItem::Awake() {
  if (!rectTransform) rectTransform = engine::RectTransform::Of(this);
}

engine::Object* ScrollRectItem::Get(std::string_view name) const {
  // With duplicate names the first one wins. The position is zero-based, so one is added for the
  // index overload.
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return NotFound(*this, name);
  return Get(static_cast<int>(found - names.begin()) + 1);
}

engine::Object* ScrollRectItem::Get(int index) const {
  // The warning shows the zero-based position: asking for index 9 in a shorter list logs key [8].
  if (index < 1 || index > Length()) return NotFound(*this, std::to_string(index - 1));
  return monos[static_cast<std::size_t>(index - 1)].Get();
}

void ScrollRectItem::Destroy() { Destroy_ScrollRectItem(*this); }

void Destroy_ScrollRectItem(ScrollRectItem& item) {
  if (item.isDestroyed || item.monos.empty()) return;
  // Taken out first: an entry whose teardown reaches back here finds nothing left to walk.
  std::vector<engine::Ref<engine::Object>> monos = std::move(item.monos);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly; a second call then
  // stops at the empty check.
  item.monos.clear();
  item.refers.clear();
  item.data.Release();
  for (const auto& entry : monos) TGUIUtils::Destroy_Object(entry.Get());
}

// Get is overloaded, so lambdas pick the overload for each script signature.
void RegisterScrollRectItem() {
  using T = ScrollRectItem;
  engine::ClassBuilder<T>("Vantor.VuiExtend.ScrollRectItem")
      .Base<engine::Component>()
      .ContentField("names", &T::names)
      .Field("rectTransform", &T::rectTransform)
      .Field("refers", &T::refers)
      .Field("monos", &T::monos)
      .Field("data", &T::data)
      .Field("fdata", &T::fdata)
      .Field("isDestroyed", &T::isDestroyed)
      .Property("Length", &T::Length)
      .Method("Get", [](const T& item, std::string_view name) { return item.Get(name); })
      .Method("Get", [](const T& item, int index) { return item.Get(index); })
      .Method("Destroy", &T::Destroy);
  TGUIUtils::SetSlot(15, &TGUIUtils::SlotFor<T, &Destroy_ScrollRectItem>);
}

}  // namespace Vantor::VuiExtend
