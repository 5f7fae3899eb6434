#pragma once
// The item objects of a TList: TListItem (a reference holder that knows its list and the row id it
// shows), TListItemClickable (a click on its object, or ClickHandler from a button, calls the list's
// onClickFunc(item, id)) and TListItemSelectable (a click selects its row through the list instead;
// `isSelected` mirrors the row's selection). The list holds them weakly; an item whose list is gone
// ignores clicks.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "foundation/scripting/refer_game_objects.h"
#include "view/ui/t_scroller.h"

namespace Vantor::View {

class TList;

class TListItem : public ReferGameObjects {
 public:
  int id = 0;
  // The owning list (held as its scroller base: the list's class is not complete here).
  engine::Ref<TScroller> parent;

  void Init(TList* list);
  TList* List() const;
};

class TListItemClickable : public TListItem, public engine::PointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { ClickHandler(); }
  virtual void ClickHandler();
};

class TListItemSelectable final : public TListItemClickable {
 public:
  bool isSelected = false;

  void ClickHandler() override;
};

}  // namespace Vantor::View
